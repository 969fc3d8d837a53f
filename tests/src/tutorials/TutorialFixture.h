#pragma once

#include "src/data/RecordsFixture.h"

#include "data/TutorialData.h"
#include "quib/QuibController.h"
#include "run/InGameController.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"
#include "tutorials/TutorialPopup.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/AnimationTestHelpers.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace squelbo::test {

// A database of tutorials made in code over a small save, each with a popup of its own holding
// the three clips ("In" 0.3 s, "Idle" looping, "Out" 0.3 s). By default a tutorial shows on
// GameStarted and hides on TapScreen; `configure` adjusts them before they are created.
class TutorialFixture : public RecordsFixture {
protected:
    using Tutorials = std::map<std::string, Tutorial*>;
    using Trigger = TutorialTigger::Type;

    static constexpr float InLength = 0.3f;
    static constexpr float OutLength = 0.3f;

    TutorialFixture() {
        engine::test::InstallAnimation(harness);
        AddMoulds(StandardMoulds());
        for (int id = 1; id <= SaveData::HillCount; ++id) {
            AddHill(id, id == 1 ? LockState::Unlocked : LockState::Locked);
        }
        clipIn = engine::test::AddClip("In", InLength);
        clipIdle = engine::test::AddClip("Idle", 0.5f, engine::WrapMode::Loop);
        clipOut = engine::test::AddClip("Out", OutLength);
    }

    ~TutorialFixture() override { QuibController::FlowStateWithoutFlow.reset(); }

    // Builds the popups, then the database with its tutorials, then starts the save over them.
    void Make(const std::vector<std::string>& names, const std::function<void(Tutorials&)>& configure = {},
              bool withClips = true) {
        harness.Build("Popups", [&](engine::Object& root) {
            for (const std::string& name : names) {
                engine::Object* panel = engine::World::Current().CreateInert(name + "_Popup", &root);
                engine::World::Current().CreateInert("Hand", panel);
                panel->SetActive(false);
                if (withClips) {
                    auto animation = panel->AddComponent<engine::Animation>();
                    animation->Clips = {clipIn, clipIdle, clipOut};
                    animation->PlayAutomatically = false;
                }
                popups[name] = panel;
            }
        });
        harness.Build("TutorialDatabase", [&](engine::Object& root) {
            for (const std::string& name : names) {
                engine::Object* object = engine::World::Current().CreateInert(name, &root);
                Tutorial& tutorial = *object->AddComponent<Tutorial>();
                tutorial.PopupObject = engine::Ref<engine::Object>(popups[name]);
                tutorial.ShowTriggers = {Trigger::GameStarted};
                tutorial.HideTriggers = {Trigger::TapScreen};
                tutorials[name] = &tutorial;
            }
            if (configure) {
                configure(tutorials);
            }
            root.AddComponent<TutorialDatabase>();
        });
        Start();
        harness.RunFrames(1);
    }

    static TutorialData& Record(const std::string& name) { return *Save().Tutorials.GetTutorialData(name); }
    static void SetPlays(const std::string& name, int plays) { Record(name).NumPlays = plays; }
    // What the run's start and a tap on the screen raise.
    static void RaiseShow() { InGameController::RunStarted.Raise(); }
    static void RaiseHide() { TutorialDatabase::ScreenTapped.Raise(); }

    Tutorial& Get(const std::string& name) { return *tutorials.at(name); }
    engine::Animation& PopupAnimation(const std::string& name) {
        return *popups.at(name)->GetComponent<engine::Animation>();
    }

    Tutorials tutorials;
    std::map<std::string, engine::Object*> popups;
    std::shared_ptr<engine::AnimationClip> clipIn;
    std::shared_ptr<engine::AnimationClip> clipIdle;
    std::shared_ptr<engine::AnimationClip> clipOut;
};

} // namespace squelbo::test
