/*
 * Matches a cast on its definition's hill order and on being a monster or not; without a
 * definition it is refused.
 */
#include "monsters/ObstacleSpawnCriteriaHillOrder.h"

#include "content/ObstacleCast.h"

namespace squelbo {

bool ObstacleSpawnCriteriaHillOrder::Matches(ObstacleCast& cast, int /*currentHillUpgradeLevel*/) const {
    const ObstacleDefinition* definition = cast.Defintion();
    return definition != nullptr && definition->HillOrder == HillOrder && definition->IsAMonster() == Monster;
}

} // namespace squelbo
