#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstaclePoolInfo.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("monsters", [](engine::Registry& registry) {
    registry.Component<HillObstacles>("HillObstacles");
    registry.Component<ObstacleMould>("ObstacleMould");
    registry.Record<ObstaclePoolInfo>("ObstaclePoolInfo");
});

} // namespace
} // namespace squelbo
