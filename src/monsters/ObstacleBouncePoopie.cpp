/*
 * Draws the ball to the monster's position with the ground mouth's SuckStep, then sends it along
 * the forward axis at PoopSpeed, whatever its speed and heading were on the way in. StartBounce
 * decides once whether the hit counts, and UpdateBounce keeps to that decision.
 */
#include "monsters/ObstacleBouncePoopie.h"

#include "ball/Tumbix.h"
#include "monsters/ObstacleBounceGroundMouth.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace squelbo {

void ObstacleBouncePoopie::OnCreate() {
    ObstacleBounceBehaviour::OnCreate();
    if (SuckSpeed <= 0) {
        ReportBadField("SuckSpeed", SuckSpeed, "is not above 0, so the ball would never arrive", DefaultSuckSpeed);
        SuckSpeed = DefaultSuckSpeed;
    }
}

void ObstacleBouncePoopie::StartBounce(Tumbix& ball) {
    // A hit 1.5 seconds after the last release is skipped: the ball's velocity is left alone and
    // the bounce ends at its first update.
    _skipped = _lastPoopTime > engine::Time::Now() - PoopGap;
    if (!_skipped) {
        Suck(ball);
    }
}

bool ObstacleBouncePoopie::UpdateBounce(Tumbix& ball) {
    if (_skipped) {
        return true;
    }
    if (!Suck(ball)) {
        return false;
    }
    ball.SetVelocity(engine::Vector3::Forward * PoopSpeed);
    _lastPoopTime = engine::Time::Now();
    return true;
}

bool ObstacleBouncePoopie::Suck(Tumbix& ball) const {
    const ObstacleMould* obstacle = _obstacle.Get();
    const engine::Vector3 middle = obstacle != nullptr ? obstacle->GetTransform().Position() : engine::Vector3::Zero;
    return ObstacleBounceGroundMouth::SuckStep(ball, middle, SuckSpeed, engine::Time::DeltaTime());
}

} // namespace squelbo
