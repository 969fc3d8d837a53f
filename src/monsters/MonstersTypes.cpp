#include "monsters/HillObstacles.h"
#include "monsters/ObstacleBounceBehaviour.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleMovement.h"
#include "monsters/ObstacleParticles.h"
#include "monsters/ObstaclePoolInfo.h"
#include "monsters/ObstacleSpawnCriteria.h"
#include "monsters/ObstacleSpawnCriteriaHillOrder.h"
#include "monsters/ObstacleSpawnPosition.h"
#include "monsters/ObstacleSpawner.h"
#include "monsters/ObstacleSplat.h"
#include "monsters/ObstacleVisuals.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("monsters", [](engine::Registry& registry) {
    registry.Component<HillObstacles>("HillObstacles");
    registry.Component<ObstacleMould>("ObstacleMould");
    registry.Component<ObstacleVisuals>("ObstacleVisuals");
    registry.Component<ObstacleParticles>("ObstacleParticles");
    registry.Component<ObstacleBounceBehaviour>("ObstacleBounceBehaviour");
    registry.Component<ObstacleMovement>("ObstacleMovement");
    registry.Record<ObstaclePoolInfo>("ObstaclePoolInfo");
    registry.Record<ObstacleSpawnCriteria>("ObstacleSpawnCriteria");
    registry.Record<ObstacleSpawnCriteriaHillOrder>("ObstacleSpawnCriteriaHillOrder");
    registry.Component<ObstacleSpawner>("ObstacleSpawner");
    registry.Component<ObstacleSpawnPosition>("ObstacleSpawnPosition");
    // The monster looks.
    registry.Component<ObstacleSplat>("ObstacleSplat");
});

} // namespace
} // namespace squelbo
