/*
 * Keeps a ground shadow placed relative to the ball. Creation stores the object's own position as
 * an offset and the sun angle's tangent; each frame then combines both with the ball's position
 * and height, until launch deactivates the object.
 */
#include "ball/TumbixShadow.h"

#include "ball/Tumbix.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <string>

namespace squelbo {

void TumbixShadow::OnCreate() {
    _offset = GetTransform().Position();
    // At 90 degrees and beyond the shadow would fly off to infinity or towards the sun.
    if (!(SunAngle >= 0 && SunAngle < MaxSunAngle)) {
        // NaN fails both comparisons, so the negated test brings it here too.
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "TumbixShadow in '" + GetObject().SceneName() + "': _SunAngle " +
                                             std::to_string(SunAngle) + " is outside [0, 90); 30 is used",
                                         GetObject().Name());
        SunAngle = DefaultSunAngle;
    }
    _sunAngleTan = engine::TanDeg(SunAngle);
}

void TumbixShadow::OnStart() { _tumbix = Tumbix::Instance(); }

void TumbixShadow::OnFrame() {
    const Tumbix* ball = _tumbix.Get();
    if (ball == nullptr) {
        return;
    }
    if (ball->Launched()) {
        GetObject().SetActive(false);
        return;
    }
    const engine::Transform& ballTransform = ball->GetTransform();
    const engine::Vector3 at = ballTransform.Position();
    // At 45 degrees the tangent is 1, so a ball 2 up shifts the shadow by 2 along both x and z; at
    // height 0 only the offset remains.
    const float shift = ball->HeightOffGround() * _sunAngleTan;
    engine::Transform& transform = GetTransform();
    transform.SetRotation(engine::Quaternion::Identity);
    transform.SetPosition({at.x + shift + _offset.x, _offset.y + LiftOffGround, at.z + shift + _offset.z});
    transform.SetLocalScale(ballTransform.LocalScale());
}

} // namespace squelbo
