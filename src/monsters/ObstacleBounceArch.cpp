/*
 * Start fixes the heading, the axis across it and the speed, and each Update then sets the ball's
 * velocity, height and spin from the time elapsed, so Start has to come first, with a time above
 * 0.
 */
#include "monsters/ObstacleBounceArch.h"

#include "ball/Tumbix.h"

namespace squelbo {

void ObstacleBounceArch::Start(const engine::Vector3& direction, float distance, float time) {
    _bounceDir = direction;
    _bounceCross = engine::Vector3::Cross(engine::Vector3::Up, direction);
    _timeInState = 0;
    _time = time;
    _speed = distance / time;
}

bool ObstacleBounceArch::Update(Tumbix& ball, float height, float spinRevs, float dt) {
    ball.SetVelocity(_bounceDir * _speed);
    const float u = 2 * _timeInState / _time;
    // With a height of 4, a quarter of the way through u is 0.5 and the ball is at 4 * 0.5 * 1.5 =
    // 3.
    ball.SetHeight(height * u * (2 - u));
    ball.SpinAxis = _bounceCross;
    ball.SetSpinSpeedOverride(spinRevs);
    _timeInState += dt;
    return _timeInState >= _time;
}

} // namespace squelbo
