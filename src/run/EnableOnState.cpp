/*
 * Shows or hides its object, children included, at each change of run state. The subscription
 * lasts until OnDestroy, so an object hidden here still hears the change that brings it back.
 */
#include "run/EnableOnState.h"

#include "foundation/LegacyEngine.h"

#include <algorithm>

namespace squelbo {

void EnableOnState::OnCreate() {
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnStateChanged(state); });
}

void EnableOnState::OnDestroy() { _stateChanged.Disconnect(); }

void EnableOnState::OnStateChanged(InGameController::State state) {
    const bool enabled = std::find(EnabledStates.begin(), EnabledStates.end(), state) != EnabledStates.end();
    // An empty EnabledStates hides the object at the first change.
    LegacyEngine::SetActiveRecursively(GetObject(), enabled);
}

} // namespace squelbo
