/*
 * Steps the ball through a small state machine, one state at most per UpdateBounce call.
 * StartBounce stores the ball's position and velocity, since pinning the ball zeroes its velocity
 * and the release needs the stored one to send it on.
 */
#include "monsters/ObstacleBounceBear.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace squelbo {

void ObstacleBounceBear::OnCreate() {
    ObstacleBounceBehaviour::OnCreate();
    if (SquashTime < 0) {
        ReportBadField("_SquashTime", SquashTime, "is below 0", DefaultSquashTime);
        SquashTime = DefaultSquashTime;
    }
}

void ObstacleBounceBear::StartBounce(Tumbix& ball) {
    _state = State::Squashing;
    _squashPos = ball.GetTransform().Position();
    _velocity = ball.Velocity();
    if (CameraDirector* camera = CameraDirector::Instance()) {
        camera->StartShake();
    }
}

bool ObstacleBounceBear::UpdateBounce(Tumbix& ball) {
    switch (_state) {
    case State::Squashing:
        ball.GetTransform().SetPosition(_squashPos);
        // A depth of 0.7 sinks the ball by 0.7 of its diameter: for a radius of 0.5 the height is
        // -0.7.
        ball.SetHeight(-2 * SquashDepth * ball.RadiusMeters());
        ball.SetVelocity(engine::Vector3::Zero);
        _timeBeingSquashed = 0;
        _state = State::Squashed;
        return false;
    case State::Squashed:
        _timeBeingSquashed += engine::Time::DeltaTime();
        if (_timeBeingSquashed > SquashTime) {
            // The ball stays pinned for this call too; the next one releases it.
            _state = State::Releasing;
        }
        return false;
    case State::Releasing:
        ball.SetRadius();
        ball.SetHeight(0);
        ball.SetVelocity(_velocity);
        _state = State::Released;
        return true;
    case State::Released: return true;
    }
    return true;
}

} // namespace squelbo
