#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Drives the ball from a joypad: the left stick steers at the top of the hill, and near the
// bottom Fire or the trigger flicks it. It lives on the ball and takes itself off again in
// builds that do not use joypads.
class InGameControllerInput final : public engine::Component {
public:
    static constexpr float DefaultDeadZone = 0.15f;
    // Releases this far apart, or further, flick at the weakest.
    static constexpr float MaxFlickDelta = 1;

    void OnCreate() override;
    void OnFrame() override;

    // Forgets the stick and any flick held, and clears the input axes.
    void Reset();
    // 1 while Fire is held, else how far the trigger is pulled.
    float GetBoostPercent() const;

    // The steering direction on the ground plane (x across, z down the hill).
    engine::Vector3 InputDirection() const { return {_inputDirection.x, 0, _inputDirection.y}; }
    float MaxSpeedBoost() const { return _maxSpeedBoost; }

    // Seconds between the last two releases of the flick; quick repeats flick harder.
    float FlickDelta() const { return _flickDelta; }
    float FlickDeltaNormalised() const { return _flickDeltaNormalised; }
    bool FlickTriggeredByJoypad = false;

    template <engine::FieldListOf<InGameControllerInput> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, _deadZone);
        ENGINE_FIELD_AS_IS(fields, _maxSpeedBoost);
        ENGINE_FIELD_AS_IS(fields, _triggerFlickThreshold);
    }

private:
    void CheckDeadZone();
    void UpdateStick();
    void UpdateFlick();
    bool FlickHeld() const;

    float _deadZone = 0;
    float _maxSpeedBoost = 0;
    float _triggerFlickThreshold = 0;
    engine::Vector2 _inputDirection;
    bool _wasFlicking = false;
    float _prevFlickTime = 0;
    float _flickDelta = 0;
    float _flickDeltaNormalised = 0;
    engine::ScopedConnection _stateChanged;
};

} // namespace squelbo
