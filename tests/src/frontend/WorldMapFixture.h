/*
 * Builds a small world map scene on top of the started global scene and gives tests the steps to
 * drive it. The constructor starts the game, listens for map states and builds the map, which then
 * waits. A test brings it up with EnterMap, or with ResetMap and later RunMap to look at the
 * moment between. Tests then tap buttons through the scripted input and read the results from the
 * recorded states, the recorded audio and the pointers kept here.
 */
#pragma once

#include "src/data/SaveFixture.h"

#include "foundation/FrontendComponentManager.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FrontendController.h"
#include "frontend/FrontendWidgetUI.h"
#include "frontend/FrontendWorldController.h"
#include "story/StoryController.h"
#include "ui/UIToggleButton.h"
#include "ui/WidgetPanelManager.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/ScriptedInput.h"

#include <string>
#include <vector>

namespace squelbo::test {

// The shipped global scene (save, current hill, panel stack, input) under a small world map
// made in code: three stations in a row, each with two arrows and a play button (boxes on the
// map's button layer), the map's clips, the front end's panels and a camera looking at them.
class WorldMapFixture : public SaveFixture {
protected:
    static constexpr int StationCount = 3;
    // In seconds. BuildMap gives this length to every map clip and FinishTransition waits by it,
    // so the two stay in step.
    static constexpr float TransitionLength = 0.5f;

    // Subscribing comes before BuildMap so that a state set while the map wakes is recorded too.
    explicit WorldMapFixture(int stations = StationCount) {
        Start();
        _stateChanges = FrontendWorldController::StateChangeEvent.SubscribeScoped(
            [this](FrontendWorldController::State state) { stateChanges.push_back(state); });
        BuildMap(stations);
    }

    void BuildMap(int stations) {
        engine::World& world = harness.GetWorld();
        harness.Build("Frontend", [&](engine::Object& root) {
            root.AddComponent<FrontendComponentManager>();
            engine::Object* camera = world.CreateInert("MapCamera", &root);
            camera->GetTransform().SetLocalPosition({0, 0, -10});
            camera->AddComponent<engine::Camera>()->SetMain(true);

            engine::Object* widgets = world.CreateInert("FrontendWidgets", &root);
            widgetUI = widgets->AddComponent<FrontendWidgetUI>().Get();
            const auto panel = [&](const char* name) {
                engine::Object* made = world.CreateInert(name, widgets);
                // Panels start hidden, so one found active was switched on after the build.
                made->SetActive(false);
                return engine::Ref<engine::Object>(made);
            };
            widgetUI->MapScreenPanel = panel("MapScreenPanel");
            // The start panel is the map screen itself, not a second object.
            widgetUI->StartPanel = widgetUI->MapScreenPanel;
            widgetUI->MenuPanel = panel("MenuPanel");
            widgetUI->CreditsPanel = panel("CreditsPanel");
            widgetUI->StoryPanel = panel("StoryPanel");
            widgetUI->QuibPanel = panel("QuibPanel");
            // Assigned to no field of widgetUI, so it can serve as a panel that widgetUI does not
            // know.
            otherPanel = panel("OtherPanel").Get();
            clayCounter = world.CreateInert("ClayCounter", widgets);
            freeClayButton = world.CreateInert("FreeClayButton", widgets);

            engine::Object* map = world.CreateInert("WorldMap", &root);
            mapAnimation = map->AddComponent<engine::Animation>().Get();
            mapAnimation->PlayAutomatically = false;
            for (const std::string& name : ClipNames(stations)) {
                mapAnimation->Clips.push_back(engine::test::AddClip(name, TransitionLength));
            }
            controller = map->AddComponent<FrontendWorldController>().Get();
            controller->ClayCounter = engine::Ref<engine::Object>(clayCounter);
            controller->FreeClayButton = engine::Ref<engine::Object>(freeClayButton);
            const auto toggle = [&](const char* name) {
                return engine::Ref<UIToggleButton>(world.CreateInert(name, widgets)->AddComponent<UIToggleButton>().Get());
            };
            controller->ButtonMusic = toggle("MusicToggle");
            controller->ButtonSFX = toggle("SoundToggle");
            controller->ButtonTutorial = toggle("TutorialToggle");
            engine::Object* credits = world.CreateInert("CreditsText", widgetUI->CreditsPanel.Get());
            creditsAnimation = credits->AddComponent<engine::Animation>().Get();
            // It loops, so the scroll does not run out on its own however long a test stays on the
            // credits.
            creditsAnimation->DefaultClip = engine::test::AddClip("CreditsScroll", 10, engine::WrapMode::Loop);
            controller->CreditsScrollAnimation = engine::Ref<engine::Animation>(creditsAnimation);
            for (int n = 1; n <= stations; ++n) {
                FrontendWorldHillSelector station;
                station.HillID = n;
                station.HillHierarchyPrefix = n;
                // Stations are 3 apart with the second at the centre: 1, 2 and 3 stand at x = -3,
                // 0 and 3. Station 1's right arrow is then at -2 and station 2's left arrow at -1,
                // so neighbouring arrows have separate centres. More stations extend the row to
                // the right only.
                const float x = static_cast<float>(n - 2) * 3.0f;
                station.LeftArrow.ButtonObject = Button(*map, "Hill" + std::to_string(n) + "LeftArrow", {x - 1, 0, 0});
                station.RightArrow.ButtonObject = Button(*map, "Hill" + std::to_string(n) + "RightArrow", {x + 1, 0, 0});
                station.PlayButton.ButtonObject = Button(*map, "Hill" + std::to_string(n) + "PlayButton", {x, -1, 0});
                // Pushed in order of HillID, because PlayButton and LeftArrow find station n at
                // index n - 1.
                controller->Hills.push_back(station);
            }
            world.CreateInert("Story", &root)->AddComponent<StoryController>();
        });
    }

    static std::vector<std::string> ClipNames(int stations) {
        std::vector<std::string> names;
        for (int n = 1; n <= stations; ++n) {
            const std::string number = std::to_string(n);
            // Wraps from the last station to the first: with three stations, 3 % 3 + 1 = 1 gives
            // "3to1" and "1to3". With two stations both passes name the same pair, so "1to2" and
            // "2to1" are listed twice.
            const std::string next = std::to_string(n % stations + 1);
            names.insert(names.end(), {"Hill" + number + "Static", "Hill" + number + "MenuIn", "Hill" + number + "MenuOut",
                                       number + "to" + next, next + "to" + number});
        }
        return names;
    }

    // The position is local to the parent. The collider gives a pointer ray something to hit, and
    // the layer marks it as a front-end button.
    engine::Ref<engine::Object> Button(engine::Object& parent, const std::string& name, engine::Vector3 position) {
        engine::Object* button = harness.GetWorld().CreateInert(name, &parent);
        button->SetLayer(PhysicsLayers::Frontend);
        button->GetTransform().SetLocalPosition(position);
        button->AddComponent<engine::BoxCollider>();
        return engine::Ref<engine::Object>(button);
    }

    // The front-end controller brings the map up as the flow does, the scene being loaded: the
    // reset at once, the run 0.75 s later.
    void ResetMap() {
        FrontendComponentManager::Instance()->Initialise();
        FrontendController::Instance()->StartUp();
    }
    void EnterMap() {
        ResetMap();
        RunMap();
    }
    void RunMap() {
        // A failed ASSERT returns from this helper only: SettlePanels is skipped, but the calling
        // test carries on.
        ASSERT_TRUE(harness.RunUntil(
            [] { return FrontendController::Instance()->CurrentState() == FrontendController::State::Running; }, 120));
        SettlePanels();
    }

    void SettlePanels() {
        ASSERT_TRUE(harness.RunUntil(
            [] { return WidgetPanelManager::Instance()->CurrentState() == WidgetPanelManager::State::Idle; }, 60));
        // One more frame after the panels go idle lets code that checks them once a frame see it.
        harness.RunFrames(1);
    }

    void FinishTransition() {
        // Waits a fixed 0.6 s without checking that a clip played; the extra 0.1 s carries it past
        // the clip's last frame.
        harness.RunSeconds(TransitionLength + 0.1);
    }

    static WidgetPanelManager& Panels() { return *WidgetPanelManager::Instance(); }
    static SaveData& Save() { return *SaveData::Instance(); }
    // Stations count from 1, so PlayButton(2) reads Hills[1]. The index is not checked: pass 1 up
    // to the number of stations built.
    engine::Object& PlayButton(int station) { return *controller->Hills[station - 1].PlayButton.ButtonObject.Get(); }
    engine::Object& LeftArrow(int station) { return *controller->Hills[station - 1].LeftArrow.ButtonObject.Get(); }

    // Member initialisers run before the constructor's body, so the recorder and the scripted
    // input are in place when Start runs.
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    // These pointers own nothing. BuildMap fills them, and they hold only while the objects it
    // made are alive.
    FrontendWorldController* controller = nullptr;
    FrontendWidgetUI* widgetUI = nullptr;
    engine::Animation* mapAnimation = nullptr;
    engine::Object* otherPanel = nullptr;
    engine::Object* clayCounter = nullptr;
    engine::Object* freeClayButton = nullptr;
    engine::Animation* creditsAnimation = nullptr;
    std::vector<FrontendWorldController::State> stateChanges;

private:
    // Declared after stateChanges and so destroyed first: the handler is disconnected before the
    // vector it writes to goes away.
    engine::ScopedConnection _stateChanges;
};

} // namespace squelbo::test
