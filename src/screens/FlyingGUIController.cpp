#include "screens/FlyingGUIController.h"

#include "data/SaveData.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentQuest.h"
#include "shell/MetaGameController.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"

namespace squelbo {

using State = InGameController::State;

void FlyingGUIController::OnCreate() {
    _instance.Register(*this);
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](State state) { OnStateChanged(state); }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
}

void FlyingGUIController::OnDestroy() {
    _subscriptions.clear();
    _instance.Clear(*this);
}

// Switched on again after the run has ended: the results are shown again without counting.
void FlyingGUIController::OnEnable() {
    const InGameController* run = InGameController::Instance();
    if (run != nullptr && run->CurrentState() >= State::Flying) {
        _next = Step::ReturnToResults;
    }
}

// A step still waiting belonged to the state the run has just left, so the new state replaces it.
void FlyingGUIController::OnStateChanged(State state) {
    switch (state) {
    case State::WaitingToRoll: _next = Step::DismissIntro; break;
    case State::Landed: _next = Step::SettleLanding; break;
    // A Quest run under the avalanche counts no clay, so it stays on its game-over results.
    case State::ShowingResultsGameOver:
        _next = CurrentGameMode::Type() == GameModeType::MonsterLove ? Step::ShowGameOverResults : Step::None;
        break;
    default: _next = Step::None; break;
    }
}

void FlyingGUIController::OnFrame() {
    const Step step = _next;
    _next = Step::None;
    InGameController* run = InGameController::Instance();
    if (step == Step::None || run == nullptr) {
        return;
    }
    switch (step) {
    case Step::DismissIntro: run->QuestShown(); break;
    case Step::SettleLanding:
        SettleQuestAfterLanding();
        FinishResults();
        break;
    case Step::ShowGameOverResults: FinishResults(); break;
    case Step::ReturnToResults: ReturnedToResults.Raise(); break;
    case Step::PlayAgain: run->PressedPlay(); break;
    case Step::LeaveForMap: UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr); break;
    case Step::None: break;
    }
}

// A passed quest moves the hill on to its next one; a run that had a quest and missed it
// counts as a failed attempt.
void FlyingGUIController::SettleQuestAfterLanding() {
    CurrentQuest* quest = CurrentQuest::Instance();
    if (quest == nullptr) {
        return;
    }
    if (quest->QuestComplete()) {
        quest->MoveOn(false);
    } else if (quest->HasQuest()) {
        quest->MarkFailed(CurrentQuest::QuestFailReason::FinishedRun);
    }
}

// The clay is counted (at once, with no counter drawn yet) and the results are final, so what
// the run recorded is written now.
void FlyingGUIController::FinishResults() {
    FinishedAnimatingResults.Raise();
    if (SaveData* save = SaveData::Instance()) {
        save->SaveIfNeeded();
    }
}

void FlyingGUIController::SpawnSquashedAmountIcon(int amount, const HSVColour& /*colour*/,
                                                  const AddAmountHandler& addAmountHandler) {
    if (addAmountHandler) {
        addAmountHandler(amount);
    }
}

void FlyingGUIController::OnButtonPressed(GameButtonType button) {
    const InGameController* run = InGameController::Instance();
    if (run == nullptr) {
        return;
    }
    // The results' buttons are shown only on the results.
    const bool onResults =
        run->CurrentState() == State::ShowingResults || run->CurrentState() == State::ShowingResultsGameOver;
    if (button == GameButtonType::Restart && onResults) {
        _next = Step::PlayAgain;
        return;
    }
    if (button == GameButtonType::Quit && onResults) {
        _next = Step::LeaveForMap;
        return;
    }
    if (button != GameButtonType::Back) {
        return;
    }
    // Only once the flow shows the run: before that the loading screen is up and the run's
    // scenes are not the flow's to close.
    const MetaGameController* flow = MetaGameController::Instance();
    if (run->CurrentState() < State::WaitingToRoll || flow == nullptr ||
        flow->CurrentState() != MetaGameController::State::InGame) {
        return;
    }
    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
}

} // namespace squelbo
