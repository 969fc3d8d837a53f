#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// A speedometer needle: its world rotation follows the ball's downhill speed from the rotation
// at standstill to the one at the hill's top speed, Euler angle by Euler angle.
class SpeedoGUI final : public engine::Component {
public:
    void OnStart() override;
    void OnFrame() override;

    // Where the needle points at a speed, as a share of the range: 0 below it, 1 above it, and 0
    // when the range is empty or reversed.
    static float NeedleShare(float downhillSpeed, float minSpeed, float maxSpeed);

    engine::Vector3 MinSpeedRotation;
    engine::Vector3 MaxSpeedRotation;

    template <engine::FieldListOf<SpeedoGUI> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, MinSpeedRotation);
        ENGINE_FIELD_AS_IS(fields, MaxSpeedRotation);
    }

private:
    float _maxSpeed = 0;
    float _minSpeed = 0;
};

} // namespace squelbo
