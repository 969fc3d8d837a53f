#pragma once

#include "FlowFixture.h"
#include "support/WidgetTaps.h"

#include "frontend/FrontendWidgetUI.h"
#include "screens/InGameWidgetUI.h"
#include "screens/PauseGUIController.h"
#include "story/StoryController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/test/ScriptedInput.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace squelbo::test {

// The game from its first scene, driven as a player does: taps on the world map, the mode
// buttons and the back key, through scripted input.
class ScenarioFixture : public FlowFixture {
protected:
    ScenarioFixture() = default;
    explicit ScenarioFixture(const std::string& variant) : FlowFixture(variant) {}

    // One frame; a scenario that notes what each frame shows runs its own.
    virtual void Frame() { harness.RunFrames(1); }

    // Runs frames until `done` holds, at most `maxFrames`; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    // Taps the centre of a world-map object, as the map's camera shows it.
    void TapOnMap(const std::string& name) {
        const engine::Object* object = harness.GetWorld().Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(engine::Camera::Main(), nullptr);
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object->GetTransform().Position());
        input->Tap(point.x, point.y);
    }

    // The map screen stays on the stack beneath, so a panel on top is not enough.
    static bool ModeChoiceOnTop() {
        const WidgetPanelManager* panels = WidgetPanelManager::Instance();
        return panels != nullptr && panels->TopPanel() != nullptr && panels->TopPanel() == panels->ModeChoicePanel.Get();
    }

    // The back key, as a phone's back button arrives.
    void PressEscape() {
        input->PressKey(engine::KeyCode::Escape);
        harness.RunFrames(1);
        input->ReleaseKey(engine::KeyCode::Escape);
    }

    // For a test that keeps the story but is not about it: once the story shows on its panel, the
    // back key, as a player skips it; then the frames until the story is done.
    void EndStoryWithBack() {
        ASSERT_TRUE(harness.RunUntil([] { return StoryOnItsPanel(); }, 600)) << "the story shows";
        PressEscape();
        ASSERT_TRUE(harness.RunUntil(
            [] { return StoryController::Instance()->CurrentState() == StoryController::State::Done; }, 600));
    }

    static bool StoryOnItsPanel() {
        const StoryController* story = StoryController::Instance();
        const FrontendWidgetUI* widgets = FrontendWidgetUI::Instance();
        return story != nullptr && widgets != nullptr &&
               (story->CurrentState() == StoryController::State::PlayingPreamble ||
                story->CurrentState() == StoryController::State::Playing) &&
               Panels().TopPanel() == widgets->StoryPanel.Get();
    }

    // The quest card's Continue button, tapped once the card waits for it.
    void TapQuestCardContinue() {
        PassQuestCard([this] {
            ASSERT_TRUE(TapWidget(*input, QuestCardContinueButton())) << "the card shows its Continue button";
        });
    }

    static PauseGUIController* PauseMenu() {
        const InGameWidgetUI* panels = InGameWidgetUI::Instance();
        return panels != nullptr && panels->PausePanel ? panels->PausePanel->GetComponent<PauseGUIController>() : nullptr;
    }

    // The pause menu shows in `state`, its clip over, so its buttons stay where they are tapped.
    static bool PauseMenuIn(PauseGUIController::State state) {
        const PauseGUIController* menu = PauseMenu();
        if (menu == nullptr || menu->CurrentState() != state || Panels().TopPanel() != &menu->GetObject() ||
            Panels().CurrentState() != WidgetPanelManager::State::Idle) {
            return false;
        }
        engine::Animation* clips = menu->GetObject().GetComponent<engine::Animation>();
        return clips == nullptr || !clips->IsPlaying();
    }

    // A pause-menu button, once the menu shows in `state`.
    void TapPauseMenuButton(PauseGUIController::State state, std::string_view button) {
        ASSERT_TRUE(harness.RunUntil([state] { return PauseMenuIn(state); }, 90)) << button;
        ASSERT_TRUE(TapWidget(*input, FindIn("PausePanel", button))) << button;
    }

    // Leaves a run for the world map as a player does: past the quest card if it is up, then the
    // back key, which opens the pause menu while the ball rolls, and its Quit and Yes. Returns
    // once the flow has left the run.
    void LeaveRunForMap() {
        if (CurrentRunState() == InGameController::State::WaitingToRoll) {
            TapQuestCardContinue();
        }
        PressEscape();
        ASSERT_TRUE(harness.RunUntil(
            [] { return Meta().CurrentState() != MetaState::InGame || PauseMenuIn(PauseGUIController::State::Paused); }, 90));
        if (Meta().CurrentState() == MetaState::InGame) {
            TapPauseMenuButton(PauseGUIController::State::Paused, "QuitButton");
            TapPauseMenuButton(PauseGUIController::State::AskingToQuit, "YesButton");
        }
        ASSERT_TRUE(harness.RunUntil([] { return Meta().CurrentState() != MetaState::InGame; }, 60));
    }

    // The mode buttons sit 200 widget units either side of the centre of the 1280 x 720 screen,
    // once they have slid in with their panel.
    void TapModeButton(bool adventure) {
        ASSERT_TRUE(harness.RunUntil(
            [] { return ModeChoiceOnTop() && WidgetPanelManager::Instance()->CurrentState() == WidgetPanelManager::State::Idle; },
            60));
        input->Tap(adventure ? 440.0f : 840.0f, 360.0f);
    }

    // A finger's drag between two screen points, over `frames` frames, let go at the end.
    void DragOnScreen(const engine::Vector3& from, const engine::Vector3& to, int frames) {
        input->Drag({{from.x, from.y}, {to.x, to.y}}, frames);
    }

    void StartAgain() override {
        FlowFixture::StartAgain();
        input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    }

    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

} // namespace squelbo::test
