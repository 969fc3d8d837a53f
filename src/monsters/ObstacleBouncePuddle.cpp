#include "monsters/ObstacleBouncePuddle.h"

#include "ball/Tumbix.h"
#include "monsters/ObstacleMould.h"

namespace squelbo {

void ObstacleBouncePuddle::StartBounce(Tumbix& ball) {
    _speed = ball.Speed();
    _direction = ball.Direction();
}

// The monster's own contact test says whether the ball is still in the puddle.
bool ObstacleBouncePuddle::UpdateBounce(Tumbix& ball) {
    const ObstacleMould* obstacle = _obstacle.Get();
    if (obstacle == nullptr || !obstacle->TouchesTumbix()) {
        return true;
    }
    ball.SetVelocity(_direction * (_speed * SpeedMultipler));
    return false;
}

} // namespace squelbo
