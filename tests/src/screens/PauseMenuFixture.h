/*
 * Builds a run's panels by code and gives pause menu tests the means to open the menu, press its
 * buttons and read back what happened. The constructor makes the tree with its panels off, and the
 * panel stack then decides what is on. While building, each group and caption is entered in a map
 * by name, which Shown later reads to tell what is visible. Presses go out as events, and the
 * helpers wait until the panel stack is idle, since a transition takes time.
 */
#pragma once

#include "src/run/RunFixture.h"

#include "data/SaveCipher.h"
#include "screens/InGameWidgetUI.h"
#include "screens/PauseGUIController.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIEvents.h"
#include "ui/UIToggleButton.h"
#include "ui/WidgetPanelController.h"
#include "ui/WidgetPanelManager.h"

#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/widgets/WidgetSprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {

// The run's three panels as the run scene lays them out, on the shipped global scene's panel
// stack: a main panel switched as a whole, a shop panel, and the pause panel with the menu, its
// groups (each holding a button with a collider), captions and toggles, and clip transitions.
class PauseMenuFixture : public RunFixture {
protected:
    // Length of both pause transitions, in seconds. Settle gives up after 30 frames, so a much
    // longer clip would need a higher limit there.
    static constexpr float ClipLength = 0.25f;

    PauseMenuFixture() {
        engine::test::InstallAnimation(harness);
        audio = engine::test::AudioRecorder::Install();
        harness.Build("RunWidgets", [this](engine::Object& root) {
            mainPanel = Child(root, "MainPanel");
            mainPanel->SetActive(false);
            // This local hides the run's controller, which the fixture inherits under the same
            // name.
            auto* controller = mainPanel->AddComponent<WidgetPanelController>().Get();
            controller->TransitionType = WidgetPanelManager::TransitionType::activateParentPanelOnly;
            controller->SurpressAutoAnimations = true;
            quibPanel = Child(root, "QuibPanel");
            quibPanel->SetActive(false);
            BuildPausePanel(root);
            directory = root.AddComponent<InGameWidgetUI>().Get();
            directory->MainPanel = mainPanel;
            directory->PausePanel = pausePanel;
            directory->QuibPanel = quibPanel;
        });
        // The subscription is kept for the life of the fixture, because a scoped one ends with its
        // handle and the count would then stay at zero.
        connections.push_back(InGameWidgetUI::PauseMenuShownEvent.SubscribeScoped([this] { ++menusShown; }));
    }

    engine::Object* Child(engine::Object& parent, const std::string& name) {
        return harness.GetWorld().CreateInert(name, &parent);
    }

    // The panel is made first, as the helpers hang their objects on it. The yes button is looked
    // up after the groups, since Group fills that map; a lookup before it would insert and return
    // null.
    void BuildPausePanel(engine::Object& root) {
        pausePanel = Child(root, "PausePanel");
        pausePanel->SetActive(false);
        auto* clips = pausePanel->AddComponent<engine::Animation>().Get();
        clips->PlayAutomatically = false;
        clips->Clips.push_back(engine::test::AddClip("PauseTransIn", ClipLength));
        clips->Clips.push_back(engine::test::AddClip("PauseTransOut", ClipLength));
        menu = pausePanel->AddComponent<PauseGUIController>().Get();
        menu->PausedText = Element("PausedText");
        menu->RestartQuestionText = Element("RestartQuestionText");
        menu->QuitQuestionText = Element("QuitQuestionText");
        menu->ContinueGroup = Group("ContinueGroup", GameButtonType::Continue);
        menu->RestartGroup = Group("RestartGroup", GameButtonType::Restart);
        menu->QuitGroup = Group("QuitGroup", GameButtonType::Quit);
        menu->YesGroup = Group("YesGroup", GameButtonType::Yes);
        menu->NoGroup = Group("NoGroup", GameButtonType::No);
        menu->YesButton = buttons["YesGroup"];
        menu->MusicToggleButton = Toggle("MusicToggle");
        menu->SFXToggleButton = Toggle("SFXToggle");
    }

    engine::Object* Element(const std::string& name) {
        engine::Object* element = Child(*pausePanel, name);
        elements[name] = element;
        return element;
    }

    // The menu switches the group, while the button inside it carries the event. The event is
    // filed under the group's name, not the button's.
    engine::Object* Group(const std::string& name, GameButtonType type) {
        engine::Object* group = Element(name);
        engine::Object* button = Child(*group, name + "Button");
        button->AddComponent<engine::BoxCollider>();
        auto* event = button->AddComponent<UIButtonEvent>().Get();
        event->EventType = UIEventType::ButtonPressed;
        event->ButtonType = type;
        buttons[name] = event;
        return group;
    }

    // Toggles are not entered in the map of elements, so Shown leaves them out. The sprite names
    // are built from the toggle's own, such as MusicToggleOn and MusicToggleOff.
    UIToggleButton* Toggle(const std::string& name) {
        engine::Object* toggle = Child(*pausePanel, name);
        toggle->AddComponent<engine::WidgetSprite>();
        auto* button = toggle->AddComponent<UIToggleButton>().Get();
        button->OnSprite = name + "On";
        button->OffSprite = name + "Off";
        return button;
    }

    static WidgetPanelManager& Panels() { return *WidgetPanelManager::Instance(); }
    // Returns false if the stack is still busy after 30 frames, so callers must check the result.
    bool Settle() {
        return harness.RunUntil([] { return Panels().CurrentState() == WidgetPanelManager::State::Idle; }, 30);
    }
    // Sends the event itself rather than clicking a group's button, so a test can press a button
    // that is hidden or that the menu does not have.
    static void Press(GameButtonType button) { UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, button); }

    // Rolling beyond the first metre, where the run may be paused.
    void RollOnTheOpenHill() {
        StartRolling();
        PlaceBall(InGameController::MinProgressToPause + 1.0f);
        ASSERT_TRUE(Settle());
    }

    void OpenMenu() {
        RollOnTheOpenHill();
        Press(GameButtonType::Pause);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Panels().TopPanel(), pausePanel);
    }

    // The menu's elements that are shown, by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& [name, element] : elements) {
            // The parents count as well, so the list is empty while the panel is off.
            if (element->ActiveInHierarchy()) {
                shown.push_back(name);
            }
        }
        return shown;
    }

    // The transition sound's switch values, in order, each followed by its play.
    std::vector<std::string> TransitionSounds() const {
        std::vector<std::string> switches;
        const std::vector<engine::test::AudioRecorder::Post> posts = audio->Posts("TransitionOn");
        for (std::size_t i = 0; i < posts.size(); ++i) {
            if (posts[i].Action == engine::AudioAction::SetSwitch) {
                // A switch counts as played when the very next post is a play; otherwise the entry
                // reads, for example, "TransitionOff (not played)" and fails a comparison with the
                // plain name. The bound keeps a switch at the end of the list from looking past
                // it.
                const bool played = i + 1 < posts.size() && posts[i + 1].Action == engine::AudioAction::Play;
                switches.push_back(std::string(posts[i].Param.Text().value_or("")) + (played ? "" : " (not played)"));
            }
        }
        return switches;
    }

    // Takes the file back through the cipher and the parser. A save that cannot be read this way
    // becomes a null value, so the caller's comparison fails and the test still runs on.
    static nlohmann::json ReadSave() {
        const engine::ReadResult read = engine::Files::ReadAll(SaveData::SavePath());
        EXPECT_TRUE(read.Ok);
        const std::optional<std::string> plain = SaveCipher::Decipher(read.Bytes);
        EXPECT_TRUE(plain.has_value());
        return plain ? engine::Json::Parse(*plain).value_or(nlohmann::json()) : nlohmann::json();
    }

    std::shared_ptr<engine::test::AudioRecorder> audio;
    engine::Object* mainPanel = nullptr;
    engine::Object* pausePanel = nullptr;
    engine::Object* quibPanel = nullptr;
    InGameWidgetUI* directory = nullptr;
    PauseGUIController* menu = nullptr;
    std::map<std::string, engine::Object*> elements;
    std::map<std::string, UIButtonEvent*> buttons;
    int menusShown = 0;
};

} // namespace squelbo::test
