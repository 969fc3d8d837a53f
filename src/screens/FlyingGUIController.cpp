#include "screens/FlyingGUIController.h"

#include "run/InGameController.h"
#include "shell/MetaGameController.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"

namespace squelbo {

void FlyingGUIController::OnCreate() {
    _instance.Register(*this);
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        _questIntroShowing = state == InGameController::State::WaitingToRoll;
    }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
}

void FlyingGUIController::OnDestroy() {
    _subscriptions.clear();
    _instance.Clear(*this);
}

void FlyingGUIController::OnFrame() {
    if (!_questIntroShowing) {
        return;
    }
    _questIntroShowing = false;
    if (InGameController* run = InGameController::Instance()) {
        run->QuestShown();
    }
}

void FlyingGUIController::SpawnSquashedAmountIcon(int amount, const HSVColour& /*colour*/,
                                                  const AddAmountHandler& addAmountHandler) {
    if (addAmountHandler) {
        addAmountHandler(amount);
    }
}

// Only once the flow shows the run: before that the loading screen is up and the run's scenes
// are not the flow's to close.
void FlyingGUIController::OnButtonPressed(GameButtonType button) {
    if (button != GameButtonType::Back) {
        return;
    }
    const InGameController* run = InGameController::Instance();
    const MetaGameController* flow = MetaGameController::Instance();
    if (run == nullptr || run->CurrentState() < InGameController::State::WaitingToRoll || flow == nullptr ||
        flow->CurrentState() != MetaGameController::State::InGame) {
        return;
    }
    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
}

} // namespace squelbo
