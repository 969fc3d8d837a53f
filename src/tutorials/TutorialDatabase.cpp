/*
 * Gathers the tutorials below its object once at creation and has them look at the save again
 * after the first load and after each save made while it is enabled. The gathered references are
 * filtered on every use, so destroyed tutorials drop out. It also supplies the tutorial names to
 * the save's collection, raises the screen-tap event, and reports loops among tutorials that
 * forbid each other.
 */
#include "tutorials/TutorialDatabase.h"

#include "data/SaveData.h"
#include "data/TutorialCollection.h"
#include "input/SquelboInput.h"
#include "tutorials/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>

namespace squelbo {

void TutorialDatabase::OnCreate() {
    _instance.Register(*this);
    // Looks the instance up on each call and captures nothing, so the function can outlive this
    // object; with no database it gives an empty list.
    TutorialCollection::TutorialNames = [] {
        const TutorialDatabase* database = Instance();
        return database != nullptr ? database->TutorialNames() : std::vector<std::string>{};
    };
    for (Tutorial* tutorial : GetObject().GetComponentsInChildren<Tutorial>(true)) {
        _tutorials.emplace_back(tutorial);
    }
    // Needs _tutorials filled, and comes before the early return so that loops are reported
    // whether or not the save has loaded.
    ReportCycles();
    const SaveData* save = SaveData::Instance();
    if (save != nullptr && save->Loaded) {
        ResetTutorials();
        return;
    }
    // Serves one load only: the handler drops its own connection before resetting the tutorials.
    _saveLoaded = SaveData::LoadEvent.SubscribeScoped([this] {
        _saveLoaded.Disconnect();
        ResetTutorials();
    });
}

// A save may carry new play counts or flags, so each tutorial decides again whether to listen.
void TutorialDatabase::OnEnable() {
    _saved = SaveData::SaveEvent.SubscribeScoped([this] { ResetTutorials(); });
}

void TutorialDatabase::OnDisable() { _saved.Disconnect(); }

void TutorialDatabase::OnDestroy() {
    _saveLoaded.Disconnect();
    _instance.Clear(*this);
}

void TutorialDatabase::OnFrame() {
    // Listeners are checked first, so input is not polled when nobody wants the tap.
    if (ScreenTapped.HasListeners() && SquelboInput::AnythingPressed()) {
        ScreenTapped.Raise();
    }
}

// Walks the hierarchy afresh and does not use _tutorials, so it also names tutorials added after
// creation.
std::vector<std::string> TutorialDatabase::TutorialNames() const {
    std::vector<std::string> names;
    for (const Tutorial* tutorial : GetObject().GetComponentsInChildren<Tutorial>(true)) {
        names.push_back(tutorial->GetObject().Name());
    }
    return names;
}

// The result is one shared buffer that the next call clears and refills. Copy it if the loop body
// can lead back here, through GetTutorial for instance.
const std::vector<Tutorial*>& TutorialDatabase::Tutorials() const {
    _liveTutorials.clear();
    for (const engine::Ref<Tutorial>& tutorial : _tutorials) {
        if (Tutorial* live = tutorial.Get()) {
            _liveTutorials.push_back(live);
        }
    }
    return _liveTutorials;
}

Tutorial* TutorialDatabase::GetTutorial(std::string_view name) const {
    for (Tutorial* tutorial : Tutorials()) {
        if (tutorial->GetObject().Name() == name) {
            return tutorial;
        }
    }
    return nullptr;
}

void TutorialDatabase::HideActiveTutorials() {
    for (Tutorial* tutorial : Tutorials()) {
        tutorial->Dismiss();
    }
}

void TutorialDatabase::ResetTutorials() {
    for (Tutorial* tutorial : Tutorials()) {
        tutorial->Reset();
    }
}

// Tutorials that forbid each other, directly or round a loop, can only ask each other so far:
// the nested ask answers false, so the loop decides by its order of asking. Content should not
// rely on that.
void TutorialDatabase::ReportCycles() const {
    // Marks for a depth-first walk: OnPath is a tutorial whose list is still being followed, Done
    // one whose list has been followed to the end. Meeting an OnPath tutorial again is what makes
    // a loop.
    enum class Mark { New, OnPath, Done };
    std::vector<const Tutorial*> all;
    for (const engine::Ref<Tutorial>& tutorial : _tutorials) {
        all.push_back(tutorial.Get());
    }
    std::vector<Mark> marks(all.size(), Mark::New);
    std::vector<const Tutorial*> path;
    const auto indexOf = [&all](const Tutorial* tutorial) {
        return static_cast<std::size_t>(std::find(all.begin(), all.end(), tutorial) - all.begin());
    };
    const std::string& scene = GetObject().SceneName();
    const std::function<void(std::size_t)> visit = [&](std::size_t index) {
        marks[index] = Mark::OnPath;
        path.push_back(all[index]);
        for (const engine::Ref<Tutorial>& next : all[index]->Criteria.TutorialsNotAllowedToPlay) {
            const std::size_t at = indexOf(next.Get());
            // An index equal to the size means the reference is not among these tutorials. A Done
            // one has had its loops reported already.
            if (at == all.size() || marks[at] == Mark::Done) {
                continue;
            }
            if (marks[at] == Mark::OnPath) {
                std::string loop;
                // Starts at the repeated tutorial, not at the start of the path: for A, B, C with
                // C listing B, the text reads 'B' -> 'C' -> 'B', without A.
                for (auto step = std::find(path.begin(), path.end(), all[at]); step != path.end(); ++step) {
                    loop += "'" + (*step)->GetObject().Name() + "' -> ";
                }
                loop += "'" + all[at]->GetObject().Name() + "'";
                engine::Logger::Instance().Write(
                    engine::LogLevel::Error,
                    "TutorialDatabase" + (scene.empty() ? std::string() : " in scene '" + scene + "'") +
                        ": _TutorialsNotAllowedToPlay goes round a loop, " + loop +
                        "; a tutorial asked again inside the loop answers false",
                    GetObject().Name());
                continue;
            }
            visit(at);
        }
        path.pop_back();
        marks[index] = Mark::Done;
    };
    // Starts again from each tutorial not yet reached, since the lists may form separate groups.
    for (std::size_t index = 0; index < all.size(); ++index) {
        if (marks[index] == Mark::New) {
            visit(index);
        }
    }
}

} // namespace squelbo
