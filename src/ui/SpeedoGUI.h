#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class Transform;
}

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
    void TurnNeedle(engine::Transform& transform);

    float _maxSpeed = 0;
    float _minSpeed = 0;
    // The last angles set and their rotation; the change number they were found standing at.
    bool _turned = false;
    engine::Vector3 _angles;
    engine::Quaternion _rotation;
    std::uint64_t _settledAt = 0;
    // The parent's turn undone, as the parent was at _dialSeenAt.
    const engine::Transform* _dial = nullptr;
    engine::Quaternion _dialInverse;
    std::uint64_t _dialSeenAt = 0;
};

} // namespace squelbo
