/*
 * Makes the hill's types known to the engine's registry, each under a string name equal to its
 * class name. The work sits in a callback handed to a constant at namespace scope, so no function
 * here has to be called by the game's code. Spawn areas also state their base class, while the
 * other components are registered on their own.
 */
#include "hill/BossMonster.h"
#include "hill/BossMonsterVisuals.h"
#include "hill/CurrentHill.h"
#include "hill/FlyingLandscape.h"
#include "hill/FlyingLandscapeLayer.h"
#include "hill/FlyingPrizeSign.h"
#include "hill/HillBottomController.h"
#include "hill/HillBottomRiser.h"
#include "hill/HillSection.h"
#include "hill/HillSectionManager.h"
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

// Nothing refers to this object by name; it matters only for what its construction does, so the
// file has to be linked in for the types to be registered.
const engine::TypeList types("hill", [](engine::Registry& registry) {
    registry.Component<CurrentHill>("CurrentHill");
    registry.Component<HillSpawnAreas>("HillSpawnAreas");
    // The abstract base: UpdateSpawning and TriggerRange are pure virtual, so an area in use is
    // one of the kinds below.
    registry.Component<ObstacleSpawnArea>("ObstacleSpawnArea");
    // The base named here is the type by which HillSpawnAreas gathers its areas, whichever kind
    // they are.
    registry.Component<ObstacleSpawnAreaSimple>("ObstacleSpawnAreaSimple").Base<ObstacleSpawnArea>();
    registry.Component<ObstacleSpawnAreaRandom>("ObstacleSpawnAreaRandom").Base<ObstacleSpawnArea>();
    registry.Component<ObstacleSpawnAreaInfinite>("ObstacleSpawnAreaInfinite").Base<ObstacleSpawnArea>();
    // The flight's scenery.
    registry.Component<FlyingLandscape>("FlyingLandscape");
    registry.Component<FlyingLandscapeLayer>("FlyingLandscapeLayer");
    registry.Component<FlyingPrizeSign>("FlyingPrizeSign");
    // The boss.
    registry.Component<BossMonster>("BossMonster");
    registry.Component<BossMonsterVisuals>("BossMonsterVisuals");
    // The ground: treadmill and bottom.
    registry.Component<HillSection>("HillSection");
    registry.Component<HillSectionManager>("HillSectionManager");
    registry.Component<HillBottomController>("HillBottomController");
    registry.Component<HillBottomRiser>("HillBottomRiser");
    // The avalanche.
    registry.Record<AvalancheColour>("AvalancheColour");
    registry.Component<HillCollapser>("HillCollapser");
    registry.Component<HillCollapserTracker>("HillCollapserTracker");
    registry.Component<AvalancheVisuals>("AvalancheVisuals");
});

} // namespace
} // namespace squelbo
