#pragma once

namespace squelbo {

class ObstacleCast;

// A spawn filter over casts; the base accepts every cast.
class ObstacleSpawnCriteriaBase {
public:
    virtual ~ObstacleSpawnCriteriaBase() = default;

    virtual bool Matches(ObstacleCast& /*cast*/, int /*currentHillUpgradeLevel*/) const { return true; }
};

} // namespace squelbo
