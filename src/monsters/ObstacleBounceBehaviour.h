#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace squelbo {

class ObstacleMould;
class Tumbix;

// What a monster does to the ball bouncing off it. A monster without a behaviour of its own
// knocks the ball straight away from itself (the default deflection).
class ObstacleBounceBehaviour : public engine::Component {
public:
    // Registers with the monster on the same object.
    void OnCreate() override;

    virtual void StartBounce(Tumbix& ball) = 0;
    // True once the bounce is over.
    virtual bool UpdateBounce(Tumbix& ball) = 0;

    // Knocks the ball away from the monster at its speed times the bounce scale, capped at the
    // hill's top speed, and shakes the camera.
    static void DefaultStartBounce(Tumbix& ball, const ObstacleMould& obstacle);
    // The unit horizontal vector from `to` towards `from`; zero when they (nearly) coincide.
    static engine::Vector3 BounceDir(const engine::Vector3& from, const engine::Vector3& to);
    static bool DefaultBounceUpdate(Tumbix& /*ball*/, ObstacleMould& /*obstacle*/) { return true; }

protected:
    // Names the mould, the behaviour and the content field whose value breaks its rule, and the
    // value used instead.
    void ReportBadField(std::string_view field, float value, std::string_view rule, float used) const;

    engine::Ref<ObstacleMould> _obstacle;
};

} // namespace squelbo
