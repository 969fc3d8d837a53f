#pragma once

#include "content/ObstacleCast.h"
#include "content/ObstacleType.h"

#include <vector>

namespace squelbo {

class ObstacleSpawnCriteriaBase;

// A list of casts with a uniform random pick among those a criterion accepts.
class ObstacleCasts {
public:
    explicit ObstacleCasts(int capacity);

    // One pass with one shared-generator draw per match; none when nothing matches.
    ObstacleCast* RandomCastMatchingCriteria(const ObstacleSpawnCriteriaBase& criteria, int currentHillUpgradeLevel);
    int CountWithType(ObstacleType type);
    int Capacity() const { return static_cast<int>(List.capacity()); }
    void Clear() { List.clear(); }

    std::vector<ObstacleCast> List;
};

} // namespace squelbo
