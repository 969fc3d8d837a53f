/*
 * Runs a yes-or-no question as a small state machine: an event from the run opens it, a button
 * press answers it, and the frame update brings it back to NotAvailable. After a yes the state
 * stays Launched while the launcher's UpdateAfterLaunch returns true; after a no it stays
 * NotLaunched until the closing clip has stopped. Either answer is reported to the run, and so is
 * a demo's launch, which happens without a question.
 */
#include "screens/PowerPlayGUIController_PC.h"

#include "ball/PowerPlayLauncher.h"
#include "foundation/BuildDetails.h"
#include "screens/PowerPlayGUIController.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"

namespace squelbo {

using RunState = InGameController::State;

namespace {

void AnswerTheRun() {
    if (InGameController* run = InGameController::Instance()) {
        run->OnPowerPlayQuestionAnswered();
    }
}

} // namespace

// Listening to the question is what makes the run ask it, so only the desktop scenes switch
// this object on.
void PowerPlayGUIController_PC::OnCreate() {
    if (!Launcher) {
        engine::LogError(engine::Format("PowerPlayGUIController_PC on {0} has no _PowerPlayLauncher: a yes launches nothing",
                                        GetObject().Name()));
    }
    // The handlers capture this, so the connections are kept in a list that OnDestroy clears; they
    // must not outlive the component.
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](RunState state) { OnStateChanged(state); }));
    _subscriptions.push_back(InGameController::AskPowerPlayQuestionEvent.SubscribeScoped([this] { AskQuestion(); }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
    _buttonSource = PowerPlayGUIController::PrepareHillColours(Launcher.Get(), PowerPlayButtonToColour.Get());
}

void PowerPlayGUIController_PC::OnDestroy() { _subscriptions.clear(); }

// A restart while the question was still going out puts its panel away with the state.
void PowerPlayGUIController_PC::OnStateChanged(RunState state) {
    if (state == RunState::ResettingForRun) {
        MarkAsNoLongerAvailable();
    }
}

void PowerPlayGUIController_PC::MarkAsNoLongerAvailable() {
    if (engine::Object* panel = PowerPlayPanel.Get()) {
        panel->SetActive(false);
    }
    _currentState = State::NotAvailable;
}

// The panel comes on before its button is coloured: a colourer not yet switched on has not
// found its sprite. A demo shows no question, so only its launcher is coloured.
void PowerPlayGUIController_PC::AskQuestion() {
    if (BuildDetails::DemoBuild()) {
        PowerPlayGUIController::TakeHillColours(Launcher.Get(), nullptr);
        Launch();
        AnswerTheRun();
        return;
    }
    if (engine::Object* panel = PowerPlayPanel.Get()) {
        panel->SetActive(true);
    }
    PowerPlayGUIController::TakeHillColours(Launcher.Get(), PowerPlayButtonToColour.Get());
    _currentState = State::WaitingForLaunch;
}

void PowerPlayGUIController_PC::OnButtonPressed(GameButtonType button) {
    // Only the first yes or no counts: both move the state off WaitingForLaunch, so a second press
    // while the panel is closing does nothing.
    if (_currentState != State::WaitingForLaunch || (button != GameButtonType::Yes && button != GameButtonType::No)) {
        return;
    }
    if (button == GameButtonType::Yes) {
        Launch();
    } else {
        _currentState = State::NotLaunched;
    }
    if (engine::Animation* animation = QuestionPanelAnimations.Get()) {
        animation->Play(QuestionOutAnimation);
    }
    // The run is told last, so whatever it does in reply finds the state already settled and not
    // still WaitingForLaunch.
    AnswerTheRun();
}

// Without a launcher a yes ends as NotLaunched, just like a no, so OnFrame still puts the panel
// away.
void PowerPlayGUIController_PC::Launch() {
    PowerPlayLauncher* launcher = Launcher.Get();
    if (launcher == nullptr) {
        _currentState = State::NotLaunched;
        return;
    }
    launcher->Launch();
    _currentState = State::Launched;
}

bool PowerPlayGUIController_PC::QuestionOutPlaying() const {
    engine::Animation* animation = QuestionPanelAnimations.Get();
    // A missing animation or clip counts as not playing, so a no then closes the panel at the next
    // frame instead of waiting for a clip that cannot end.
    return animation != nullptr && animation->State(QuestionOutAnimation) != nullptr &&
           animation->IsPlaying(QuestionOutAnimation);
}

void PowerPlayGUIController_PC::OnFrame() {
    // The wait matters because MarkAsNoLongerAvailable switches the panel off, which would hide
    // the closing clip.
    if (_currentState == State::NotLaunched && !QuestionOutPlaying()) {
        MarkAsNoLongerAvailable();
    } else if (_currentState == State::Launched) {
        PowerPlayLauncher* launcher = Launcher.Get();
        if (launcher == nullptr || !launcher->UpdateAfterLaunch()) {
            MarkAsNoLongerAvailable();
        }
    }
}

} // namespace squelbo
