/*
 * Does all its work in StartBounce, picking the boost or the default knock by the contact circle
 * the mould recorded in its last proximity test.
 */
#include "monsters/ObstacleBounceRainbow.h"

#include "ball/Tumbix.h"
#include "monsters/ObstacleMould.h"

namespace squelbo {

void ObstacleBounceRainbow::StartBounce(Tumbix& ball) {
    const ObstacleMould* obstacle = _obstacle.Get();
    if (obstacle == nullptr) {
        return;
    }
    _throughMiddle = obstacle->TouchColliderIndex() == MiddleCircle;
    if (_throughMiddle) {
        ball.SetVelocity(engine::Vector3::Forward * (ball.Speed() * BoostScale));
        return;
    }
    DefaultStartBounce(ball, *obstacle);
}

} // namespace squelbo
