#pragma once

#include "content/ObstacleSpawnCriteriaBase.h"
#include "content/ObstacleType.h"

#include "engine/content/FieldList.h"

#include <string>

namespace squelbo {

// Accepts casts by type, by the hill's slots of that type and by the hill's upgrade level.
class ObstacleSpawnCriteria : public ObstacleSpawnCriteriaBase {
public:
    // A named mould sets the type and the slot it sits in on the current hill.
    void Initialise();
    bool Matches(ObstacleCast& cast, int currentHillUpgradeLevel) const override;

    ObstacleType Type = ObstacleType::Any;
    std::string Name;
    int MinimumHillUpgrade = 0;
    int SlotIndex = -1;
    int RandomSlotRange = -1;

    template <engine::FieldListOf<ObstacleSpawnCriteria> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Type);
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, MinimumHillUpgrade);
        ENGINE_FIELD(fields, SlotIndex);
        ENGINE_FIELD(fields, RandomSlotRange);
    }
};

} // namespace squelbo
