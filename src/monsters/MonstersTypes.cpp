#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstaclePoolInfo.h"
#include "monsters/ObstacleSpawnCriteria.h"
#include "monsters/ObstacleSpawnCriteriaHillOrder.h"
#include "monsters/ObstacleSpawnPosition.h"
#include "monsters/ObstacleSpawner.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("monsters", [](engine::Registry& registry) {
    registry.Component<HillObstacles>("HillObstacles");
    registry.Component<ObstacleMould>("ObstacleMould");
    registry.Record<ObstaclePoolInfo>("ObstaclePoolInfo");
    registry.Record<ObstacleSpawnCriteria>("ObstacleSpawnCriteria");
    registry.Record<ObstacleSpawnCriteriaHillOrder>("ObstacleSpawnCriteriaHillOrder");
    registry.Component<ObstacleSpawner>("ObstacleSpawner");
    registry.Component<ObstacleSpawnPosition>("ObstacleSpawnPosition");
});

} // namespace
} // namespace squelbo
