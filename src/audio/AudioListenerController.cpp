/*
 * Moves its object to the ball's x and z at height 0 on each frame while enabled. Run states
 * switch it: RollingTop on, NotStarted off, and other states leave it as it is.
 */
#include "audio/AudioListenerController.h"

#include "ball/Tumbix.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace squelbo {

void AudioListenerController::OnCreate() {
    SetEnabled(false);
    // Subscribed whatever the enabled state, since this event is what turns the component on.
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) { OnRunState(state); });
}

void AudioListenerController::OnDestroy() { _stateChanged.Disconnect(); }

void AudioListenerController::OnFrame() {
    const engine::Vector3 ball = Tumbix::Position();
    GetTransform().SetPosition({ball.x, 0, ball.z});
}

void AudioListenerController::OnRunState(InGameController::State state) {
    if (state == InGameController::State::RollingTop) {
        SetEnabled(true);
    } else if (state == InGameController::State::NotStarted) {
        SetEnabled(false);
    }
}

} // namespace squelbo
