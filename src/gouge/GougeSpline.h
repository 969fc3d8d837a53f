#pragma once

#include "engine/core/StaticReset.h"

namespace squelbo {

// The geometry of one gouge. So far: its order among the run's gouges and the touch-speed
// boost the ball reads while riding it; points and samples come with the drawn gouges.
class GougeSpline {
public:
    // Each new spline takes the next order number, so a newer gouge always ranks higher.
    GougeSpline() : Order(NextSplineOrder++) {}

    // The touch-speed boost, 0 to 1, fading to 0 over the hill's decay time from the stroke's
    // start; ignoring the decay gives the full boost.
    float GetCurrentSpeedBoost(bool ignoreDecayTime) const;
    void SetMaxTouchSpeed(float speed) { _maxTouchSpeed = speed; }
    void SetInputStartTime(float time) { _inputStartTime = time; }

    static inline int NextSplineOrder = 0;
    int Order;

private:
    float _maxTouchSpeed = 0;
    float _inputStartTime = 0;

    static inline engine::StaticResetFunction _resetOrder{[] { NextSplineOrder = 0; }};
};

} // namespace squelbo
