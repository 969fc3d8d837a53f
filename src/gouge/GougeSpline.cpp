#include "gouge/GougeSpline.h"

#include "ball/Tumbix.h"
#include "ball/TumbixHandlingParams.h"

#include "engine/core/Time.h"

namespace squelbo {

float GougeSpline::GetCurrentSpeedBoost(bool ignoreDecayTime) const {
    if (ignoreDecayTime) {
        return _maxTouchSpeed;
    }
    const float elapsed = engine::Time::Now() - _inputStartTime;
    const float decayTime = Tumbix::Handling().GougeSpeedBoostDecayTime;
    if (elapsed >= decayTime) {
        return 0;
    }
    return (1 - elapsed / decayTime) * _maxTouchSpeed;
}

} // namespace squelbo
