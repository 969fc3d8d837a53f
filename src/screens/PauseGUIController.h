/*
 * Holds the pause menu's references to its groups and buttons, and the state that decides what a
 * press does. The menu opens when the component is enabled, not by a call from outside, and other
 * code can follow it through CurrentState.
 */
#pragma once

#include "ui/GameButtonType.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIToggleButton.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// The pause menu: continue, restart and quit, the last two asked again with yes or no, and the
// music and sound toggles, which save at once.
class PauseGUIController final : public engine::Component {
public:
    // Inactive ignores presses. The two asking states differ in what Yes does, and in both of them
    // Back returns to the menu.
    enum class State { Inactive = 0, Paused = 1, AskingToRestart = 2, AskingToQuit = 3 };

    engine::Ref<engine::Object> ContinueGroup;
    engine::Ref<engine::Object> RestartGroup;
    engine::Ref<engine::Object> QuitGroup;
    engine::Ref<engine::Object> YesGroup;
    engine::Ref<engine::Object> NoGroup;
    // Serves both questions; its event type is changed to suit the one being asked.
    engine::Ref<UIButtonEvent> YesButton;
    engine::Ref<engine::Object> PausedText;
    engine::Ref<engine::Object> RestartQuestionText;
    engine::Ref<engine::Object> QuitQuestionText;
    // Both toggles may be left unset; the menu then opens without wiring them.
    engine::Ref<UIToggleButton> MusicToggleButton;
    engine::Ref<UIToggleButton> SFXToggleButton;

    template <engine::FieldListOf<PauseGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ContinueGroup);
        ENGINE_FIELD(fields, RestartGroup);
        ENGINE_FIELD(fields, QuitGroup);
        ENGINE_FIELD(fields, YesGroup);
        ENGINE_FIELD(fields, NoGroup);
        ENGINE_FIELD(fields, YesButton);
        ENGINE_FIELD(fields, PausedText);
        ENGINE_FIELD(fields, RestartQuestionText);
        ENGINE_FIELD(fields, QuitQuestionText);
        ENGINE_FIELD(fields, MusicToggleButton);
        ENGINE_FIELD(fields, SFXToggleButton);
    }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    State CurrentState() const { return _currentState; }

private:
    void Open();
    void HideQuestions();
    void ShowMenu();
    void HideEverything();
    void OnButtonPressed(GameButtonType button);
    void AskToQuit();
    void AskToRestart();
    void BackToMenu();
    void Confirm();
    void Continue();
    void Close();
    void ReportMissingGroups();

    // Inactive at first, so presses made before the first opening do nothing.
    State _currentState = State::Inactive;
    bool _reportedMissing = false;
    // Held from OnCreate to OnDestroy. The handlers capture this, so they must be dropped before
    // the component goes.
    std::vector<engine::ScopedConnection> _subscriptions;
    // Held only between OnEnable and OnDisable, unlike the button subscription.
    engine::ScopedConnection _panelActivated;
};

} // namespace squelbo
