/*
 * Switches itself on when the run lands and off at every other state, copying the run's clay and
 * storing its metres on landing. InGameController fills both before it announces Landed, so the
 * values read here are final.
 */
#include "run/EndScreen.h"

#include "engine/storage/Preferences.h"

namespace squelbo {

void EndScreen::OnStart() {
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        OnStateChanged(state);
    });
    SetEnabled(false);
}

void EndScreen::OnStateChanged(InGameController::State state) {
    if (state != InGameController::State::Landed) {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    const InGameController* controller = InGameController::Instance();
    if (controller == nullptr) {
        return;
    }
    ClayCollected = controller->ClayCollectedThisRun;
    engine::Preferences::SetInt(HighScorePreference, controller->MetersFlown);
}

} // namespace squelbo
