#pragma once

#include "content/ObstacleSpawnCriteriaBase.h"

#include "engine/content/FieldList.h"

namespace squelbo {

// Accepts the monsters (or the others) of one place in the hills' order, at any upgrade level;
// also says where across the hill and in which colours the endless areas place them.
class ObstacleSpawnCriteriaHillOrder : public ObstacleSpawnCriteriaBase {
public:
    bool Matches(ObstacleCast& cast, int currentHillUpgradeLevel) const override;

    bool Monster = false;
    int HillOrder = 0;
    bool CycleColours = false;
    bool RelativeToTumbix = false;
    float MinWidthRelativeToTumbix = 0;
    float MaxWidthRelativeToTumbix = 0;

    template <engine::FieldListOf<ObstacleSpawnCriteriaHillOrder> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Monster);
        ENGINE_FIELD(fields, HillOrder);
        ENGINE_FIELD(fields, CycleColours);
        ENGINE_FIELD(fields, RelativeToTumbix);
        ENGINE_FIELD(fields, MinWidthRelativeToTumbix);
        ENGINE_FIELD(fields, MaxWidthRelativeToTumbix);
    }
};

} // namespace squelbo
