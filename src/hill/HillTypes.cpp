#include "hill/AvalancheColour.h"
#include "hill/AvalancheVisuals.h"
#include "hill/CurrentHill.h"
#include "hill/HillCollapser.h"
#include "hill/HillCollapserTracker.h"
#include "hill/HillSpawnAreas.h"
#include "hill/ObstacleSpawnArea.h"
#include "hill/ObstacleSpawnAreaInfinite.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "hill/ObstacleSpawnAreaSimple.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("hill", [](engine::Registry& registry) {
    registry.Component<CurrentHill>("CurrentHill");
    registry.Component<HillSpawnAreas>("HillSpawnAreas");
    registry.Component<ObstacleSpawnArea>("ObstacleSpawnArea");
    registry.Component<ObstacleSpawnAreaSimple>("ObstacleSpawnAreaSimple").Base<ObstacleSpawnArea>();
    registry.Component<ObstacleSpawnAreaRandom>("ObstacleSpawnAreaRandom").Base<ObstacleSpawnArea>();
    registry.Component<ObstacleSpawnAreaInfinite>("ObstacleSpawnAreaInfinite").Base<ObstacleSpawnArea>();
    // The avalanche.
    registry.Record<AvalancheColour>("AvalancheColour");
    registry.Component<HillCollapser>("HillCollapser");
    registry.Component<HillCollapserTracker>("HillCollapserTracker");
    registry.Component<AvalancheVisuals>("AvalancheVisuals");
});

} // namespace
} // namespace squelbo
