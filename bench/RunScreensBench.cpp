#include "ShippedRun.h"

#include "data/HillPrizeData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "screens/FlyingGUIController.h"
#include "screens/PowerPlayGUIController.h"
#include "screens/PrizeGUIController.h"
#include "screens/QuestCounterGUIController.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"
#include "tutorials/TutorialPopup.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using squelbo::bench::RunFromBoot;

template <class T>
T* ComponentOn(std::string_view objectName) {
    engine::Object* object = engine::World::Current().Find(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The run screens' own share of a rolling frame of hill 1: the results screen in its in-run
// state, the quest counter, the touch offer, the tutorial database and two tutorials' popups,
// each called as the frame calls it.
void RunScreensRollingFrame(benchmark::State& state) {
    auto run = std::make_unique<RunFromBoot>();
    if (!run->Ready()) {
        state.SkipWithError("the run did not start rolling");
        return;
    }
    run->Harness().RunFrames(30); // past the first metre: the pause button and the counter are up
    std::vector<engine::Component*> frame = {squelbo::FlyingGUIController::Instance(),
                                             ComponentOn<squelbo::QuestCounterGUIController>("QuestCounter"),
                                             ComponentOn<squelbo::PowerPlayGUIController>("PowerPlayOffer"),
                                             squelbo::TutorialDatabase::Instance()};
    const auto& tutorials = squelbo::TutorialDatabase::Instance()->Tutorials();
    for (std::size_t i = 0; i < tutorials.size() && i < 2; ++i) {
        frame.push_back(tutorials[i]->Popup());
    }
    for (engine::Component* component : frame) {
        if (component == nullptr) {
            state.SkipWithError("a run screen is missing");
            return;
        }
    }
    for (auto _ : state) {
        for (engine::Component* component : frame) {
            component->OnFrame();
        }
    }
}
BENCHMARK(RunScreensRollingFrame);

// The shipped global scene with a run controller: the save, the prize lists and the tutorials.
class GlobalScene {
public:
    GlobalScene() : _harness(squelbo::ShippedGameConfig()) {
        _ready = _harness.LoadScene("Global").IsDone();
        _harness.Build("InGameController", [this](engine::Object& root) {
            _run = root.AddComponent<squelbo::InGameController>().Get();
        });
        _harness.RunFrames(1);
    }

    bool Ready() const { return _ready && _run != nullptr && squelbo::SaveData::Instance() != nullptr; }
    engine::test::Harness& Harness() { return _harness; }
    squelbo::InGameController& Run() { return *_run; }

private:
    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    squelbo::InGameController* _run = nullptr;
    bool _ready = false;
};

// A tap on the results while the prize bar counts: 1,000 m flown on hill 1 (fully expanded), every metre counted
// in the one frame and each prize reached awarded (its event, clips and fanfare).
void PrizeBarSkipFrame(benchmark::State& state) {
    GlobalScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the global scene did not load");
        return;
    }
    scene.Run().MetersFlown = 1000;
    // Fully expanded, so the hill's whole prize list is open to the count.
    squelbo::CurrentHill::Instance()->ProgressData()->UpgradeLevel = 4;
    squelbo::HillPrizeData& progress = *squelbo::SaveData::Instance()->Prizes.DataForHill(squelbo::CurrentHill::Instance()->ID());
    const int startIndex = progress.PrizeIndex;
    const int startMeters = progress.MetersFlownSinceLastPrize;
    int awarded = 0;
    const engine::ScopedConnection counting = squelbo::PrizeGUIController::AwardedPowerPlayEvent.SubscribeScoped([&awarded] { ++awarded; });
    squelbo::PrizeGUIController bar;
    bar.TimeToCount = 2;
    for (auto _ : state) {
        state.PauseTiming();
        progress.PrizeIndex = startIndex;
        progress.MetersFlownSinceLastPrize = startMeters;
        progress.SetNextPrize();
        awarded = 0;
        bar.StartCounting();
        state.ResumeTiming();
        benchmark::DoNotOptimize(bar.UpdateCounting(true));
    }
    state.counters["prizes"] = awarded;
}
BENCHMARK(PrizeBarSkipFrame)->Unit(benchmark::kMicrosecond);

// One show trigger heard by the seven shipped tutorials, each made to listen for the run's start
// with criteria that pass: seven criteria asked, seven popups started, seven hide hooks made.
void TutorialTriggerWithSevenListening(benchmark::State& state) {
    GlobalScene scene;
    if (!scene.Ready() || squelbo::TutorialDatabase::Instance() == nullptr) {
        state.SkipWithError("the global scene did not load");
        return;
    }
    const std::vector<squelbo::Tutorial*> tutorials = squelbo::TutorialDatabase::Instance()->Tutorials();
    for (squelbo::Tutorial* tutorial : tutorials) {
        tutorial->ShowTriggers = {squelbo::TutorialTigger::Type::GameStarted};
        tutorial->HideTriggers = {squelbo::TutorialTigger::Type::TapScreen};
        squelbo::TutorialCriteria& criteria = tutorial->Criteria;
        criteria.MaxPlays = -1;
        criteria.GapBetweenPlays = 0;
        criteria.SomethingNewInShop = criteria.InGameOnly = criteria.FrontendOnly = criteria.HasNeverSpunQuib = false;
        criteria.HasNeverPressedPlay = criteria.HasNeverSeenGoodItem = criteria.HasNeverPressedGoodItem = false;
        criteria.HasNeverFlicked = criteria.PowePlayAvailable = criteria.CantAffordAnything = false;
        criteria.CanUnlockNextHill = criteria.CurrentHillLocked = criteria.InQuestMode = criteria.InMonsterLove = false;
        criteria.TutorialsNotAllowedToPlay.clear();
        criteria.TutorialHasBeenPlayed = {};
        criteria.TutorialNotPlayed = {};
        tutorial->SideEffects = {};
        // Switched off and on, so it hooks the new triggers.
        tutorial->GetObject().SetActive(false);
        tutorial->GetObject().SetActive(true);
    }
    int shown = 0;
    for (auto _ : state) {
        squelbo::InGameController::RunStarted.Raise();
        state.PauseTiming();
        shown = 0;
        for (const squelbo::Tutorial* tutorial : tutorials) {
            shown += tutorial->Shown() ? 1 : 0;
        }
        // Hidden and faded out, so the next trigger starts each popup afresh.
        squelbo::TutorialDatabase::ScreenTapped.Raise();
        scene.Harness().RunUntil(
            [&tutorials] {
                for (const squelbo::Tutorial* tutorial : tutorials) {
                    if (tutorial->IsShowing()) {
                        return false;
                    }
                }
                return true;
            },
            200);
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}
BENCHMARK(TutorialTriggerWithSevenListening)->Unit(benchmark::kMicrosecond);

} // namespace
