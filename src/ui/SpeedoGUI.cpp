#include "ui/SpeedoGUI.h"

#include "ball/Tumbix.h"
#include "content/TumbixHandlingParams.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace squelbo {

void SpeedoGUI::OnStart() {
    _minSpeed = 0;
    _maxSpeed = Tumbix::Handling().MaxSpeed();
}

float SpeedoGUI::NeedleShare(float downhillSpeed, float minSpeed, float maxSpeed) {
    // An empty or reversed range would divide by zero or run the needle backwards.
    if (!(maxSpeed > minSpeed)) {
        return 0;
    }
    const float share = engine::Clamp01((std::max(downhillSpeed, 0.0f) - minSpeed) / (maxSpeed - minSpeed));
    // A speed that is not a number leaves the needle at rest rather than pointing nowhere.
    return share > 0 ? share : 0;
}

void SpeedoGUI::OnFrame() {
    const Tumbix* ball = Tumbix::Instance();
    const float t = NeedleShare(ball == nullptr ? 0.0f : ball->DownhillSpeed(), _minSpeed, _maxSpeed);
    const engine::Vector3 angles{engine::LerpUnclamped(MinSpeedRotation.x, MaxSpeedRotation.x, t),
                                 engine::LerpUnclamped(MinSpeedRotation.y, MaxSpeedRotation.y, t),
                                 engine::LerpUnclamped(MinSpeedRotation.z, MaxSpeedRotation.z, t)};
    GetTransform().SetRotation(engine::Quaternion::Euler(angles));
}

} // namespace squelbo
