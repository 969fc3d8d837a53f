/*
 * Turns a joypad into steering while the ball is at the top of the hill and into flicks once the
 * run allows them, one or the other in a frame. Steering is kept here for others to read, while a
 * flick is written into SquelboInput's flags for the frame. SquelboInput's poll overwrites those
 * flags, so it has to run before OnFrame here or the flick is lost.
 */
#include "input/InGameControllerInput.h"

#include "foundation/BuildDetails.h"
#include "input/RunStateSwitch.h"
#include "input/SquelboInput.h"
#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>

namespace squelbo {

void InGameControllerInput::OnCreate() {
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { SwitchWithRunState(*this, state); });
    CheckDeadZone();
    Reset();
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr || !build->UseJoypadIfAvailable) {
        engine::World::Current().Destroy(this);
    }
}

// At 1 the stick's scale divides by zero, and outside [0, 1) the stick would steer backwards
// or never.
void InGameControllerInput::CheckDeadZone() {
    // A NaN fails both comparisons and so gets the default as well.
    if (_deadZone >= 0 && _deadZone < 1) {
        return;
    }
    engine::LogError(engine::Format("InGameControllerInput on {0} (scene '{1}'): _deadZone {2} is outside [0, 1); using {3}",
                                    GetObject().Name(), GetObject().SceneName(), _deadZone, DefaultDeadZone));
    _deadZone = DefaultDeadZone;
}

void InGameControllerInput::OnFrame() {
    const InGameController* run = InGameController::Instance();
    // A pause keeps _wasFlicking, so a button let go meanwhile counts as a release on the first
    // frame after it.
    if (run == nullptr || run->Paused) {
        return;
    }
    if (run->CurrentState() == InGameController::State::RollingTop) {
        UpdateStick();
    } else if (run->CanFlick()) {
        UpdateFlick();
    }
}

void InGameControllerInput::Reset() {
    engine::Input::ResetInputAxes();
    _wasFlicking = false;
    _inputDirection = engine::Vector2::Zero;
}

float InGameControllerInput::GetBoostPercent() const {
    if (engine::Input::GetButton(engine::ButtonFire)) {
        return 1;
    }
    return std::fabs(engine::Input::GetAxisRaw(engine::AxisTrigger));
}

// The dead zone is cut out of the stick's travel, so the direction grows from 0 at its edge
// to full length at full deflection.
void InGameControllerInput::UpdateStick() {
    const engine::Vector2 raw(engine::Input::GetAxisRaw(engine::AxisHorizontal),
                              engine::Input::GetAxisRaw(engine::AxisVertical));
    const float magnitude = raw.Length();
    if (_deadZone > magnitude) {
        _inputDirection = engine::Vector2::Zero;
        return;
    }
    // With a dead zone of 0.15, a stick at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
    _inputDirection = raw.Normalized() * ((magnitude - _deadZone) / (1 - _deadZone));
}

bool InGameControllerInput::FlickHeld() const {
    return engine::Input::GetButton(engine::ButtonFire) ||
           std::fabs(engine::Input::GetAxisRaw(engine::AxisTrigger)) > _triggerFlickThreshold;
}

// The flick's power comes from the time since the previous release, the first of a game
// measured from time 0.
void InGameControllerInput::UpdateFlick() {
    // The last steering would otherwise linger in InputDirection after the top of the hill.
    _inputDirection = engine::Vector2::Zero;
    const bool pressed = FlickHeld();
    // The flags are raised on an edge and never lowered here, which keeps a mouse press or release
    // the poll found in the same frame.
    if (pressed && !_wasFlicking) {
        SquelboInput::SetFlickActionStarted(true);
    }
    if (!pressed && _wasFlicking) {
        const float now = engine::Time::Now();
        _flickDelta = now - _prevFlickTime;
        // Releases at 10.0 s and 10.4 s give 0.4; a gap of 3 s is capped at 1.
        _flickDeltaNormalised = std::min(_flickDelta / MaxFlickDelta, 1.0f);
        _prevFlickTime = now;
        FlickTriggeredByJoypad = true;
        SquelboInput::SetFlickActionEnded(true);
    }
    _wasFlicking = pressed;
}

} // namespace squelbo
