/*
 * Swings the ball about a pivot near the monster before the default knock, which takes its
 * direction from the ball's new position.
 */
#include "monsters/ObstacleBounceSkarvo.h"

#include "ball/Tumbix.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace squelbo {
namespace {

// The pivot sits this far down the hill from the monster.
constexpr float PivotDownhill = 0.5f;

} // namespace

void ObstacleBounceSkarvo::StartBounce(Tumbix& ball) {
    const ObstacleMould* obstacle = _obstacle.Get();
    if (obstacle == nullptr) {
        return;
    }
    const engine::Vector3 monster = obstacle->GetTransform().Position();
    engine::Transform& transform = ball.GetTransform();
    // The pivot has the ball's own height, so the swing stays level.
    const engine::Vector3 pivot(monster.x, transform.Position().y, monster.z + PivotDownhill);
    const float half = MaxAngleDeviation / 2;
    // A spread of 180 gives an angle between -90 and 90 degrees.
    transform.RotateAround(pivot, engine::Vector3::Up, engine::Random::FloatRange(-half, half));
    DefaultStartBounce(ball, *obstacle);
}

} // namespace squelbo
