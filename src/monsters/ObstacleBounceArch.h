#pragma once

#include "engine/math/Vector3.h"

namespace squelbo {

class Tumbix;

// A throw of the ball along a ground direction over a set time, lifted through a parabolic
// arch and spun about the axis across its path: the puffer's and the worm's big bounce.
class ObstacleBounceArch {
public:
    // The direction is taken as it is (a unit vector or zero).
    void Start(const engine::Vector3& direction, float distance, float time);
    // One fixed step; true once the time is up. The height is 0 at both ends, the top half way.
    bool Update(Tumbix& ball, float height, float spinRevs, float dt);

    const engine::Vector3& Direction() const { return _bounceDir; }
    const engine::Vector3& Cross() const { return _bounceCross; }
    float Speed() const { return _speed; }

private:
    engine::Vector3 _bounceDir;
    engine::Vector3 _bounceCross;
    float _timeInState = 0;
    float _time = 1;
    float _speed = 0;
};

} // namespace squelbo
