#pragma once

#include "engine/math/Ray.h"

namespace squelbo {

// The registry of the monsters spawned on the hill. None are spawned yet, so no ray touches
// one and the smart bomb finds nothing to squash.
class HillObstacles {
public:
    HillObstacles() = delete;

    // Squashes every spawned monster the ray touches; true when there was one.
    static bool SquashObstaclesWithRay(const engine::Ray&) { return false; }
    // The smart bomb: squashes every spawned monster the ball could not, giving no hearts.
    static void SquashEveryObstacleOnScreen() {}
};

} // namespace squelbo
