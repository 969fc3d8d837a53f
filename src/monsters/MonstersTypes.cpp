/*
 * Enters the monsters' components, records and enumerations in the engine's registry, each under a
 * text name. One static TypeList holds the lambda that does it, and that lambda hands the movement
 * types to RegisterMovements. Base types are entered ahead of the types that name them as Base.
 * The text names are separate from the C++ ones, so renaming a class in code leaves its registered
 * name as it was.
 */
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleBounceBear.h"
#include "monsters/ObstacleBounceBehaviour.h"
#include "monsters/ObstacleBounceGroundMouth.h"
#include "monsters/ObstacleBouncePoopie.h"
#include "monsters/ObstacleBouncePuddle.h"
#include "monsters/ObstacleBouncePuffer.h"
#include "monsters/ObstacleBounceRainbow.h"
#include "monsters/ObstacleBounceSkarvo.h"
#include "monsters/ObstacleBounceWorm.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleMovement.h"
#include "monsters/ObstacleMovement3Directions.h"
#include "monsters/ObstacleMovement8Directions.h"
#include "monsters/ObstacleMovementEastWest.h"
#include "monsters/ObstacleMovementFSM.h"
#include "monsters/ObstacleMovementSlinky.h"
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

// Called right after ObstacleMovement itself is registered, so the base is known before the five
// movements here refer to it.
void RegisterMovements(engine::Registry& registry) {
    using Heading = ObstacleMovement::Heading;
    // The pairs are written by hand: a value added to Heading has no text name until it gets a row
    // here.
    registry.Enumeration<Heading>({{"North", Heading::North},
                                   {"NorthEast", Heading::NorthEast},
                                   {"East", Heading::East},
                                   {"SouthEast", Heading::SouthEast},
                                   {"South", Heading::South},
                                   {"SouthWest", Heading::SouthWest},
                                   {"West", Heading::West},
                                   {"NorthWest", Heading::NorthWest},
                                   {"Stationary", Heading::Stationary},
                                   {"NumHeadings", Heading::NumHeadings}});
    using MoveState = ObstacleMovementSlinky::MoveState;
    registry.Enumeration<MoveState>({{"West", MoveState::West}, {"Stopped", MoveState::Stopped}, {"East", MoveState::East}});
    // The type is nested in ObstacleMovementFSM, and its text name spells that with a dot. It is
    // entered before the component that encloses it.
    registry.Record<ObstacleMovementFSM::AnimSection>("ObstacleMovementFSM.AnimSection");
    registry.Component<ObstacleMovement3Directions>("ObstacleMovement3Directions").Base<ObstacleMovement>();
    registry.Component<ObstacleMovement8Directions>("ObstacleMovement8Directions").Base<ObstacleMovement>();
    registry.Component<ObstacleMovementEastWest>("ObstacleMovementEastWest").Base<ObstacleMovement>();
    registry.Component<ObstacleMovementFSM>("ObstacleMovementFSM").Base<ObstacleMovement>();
    registry.Component<ObstacleMovementSlinky>("ObstacleMovementSlinky").Base<ObstacleMovement>();
}

// Sits in an unnamed namespace, so no other source file can refer to it; its constructor, run
// during static initialisation, is what makes the list known. The lambda captures nothing and
// works only on the registry passed in.
const engine::TypeList types("monsters", [](engine::Registry& registry) {
    // Of its fields, Describe lists just the templates and the pool infos. The pools, the spawned
    // registry and the cast list are built at run time.
    registry.Component<HillObstacles>("HillObstacles");
    registry.Component<ObstacleMould>("ObstacleMould");
    registry.Component<ObstacleVisuals>("ObstacleVisuals");
    registry.Component<ObstacleParticles>("ObstacleParticles");
    // Registered in its own right, and ahead of the eight behaviours that name it as their base.
    registry.Component<ObstacleBounceBehaviour>("ObstacleBounceBehaviour");
    // The bounce behaviours, one at most on a mould.
    registry.Component<ObstacleBounceBear>("ObstacleBounceBear").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBounceGroundMouth>("ObstacleBounceGroundMouth").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBouncePoopie>("ObstacleBouncePoopie").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBouncePuddle>("ObstacleBouncePuddle").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBouncePuffer>("ObstacleBouncePuffer").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBounceRainbow>("ObstacleBounceRainbow").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBounceSkarvo>("ObstacleBounceSkarvo").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleBounceWorm>("ObstacleBounceWorm").Base<ObstacleBounceBehaviour>();
    registry.Component<ObstacleMovement>("ObstacleMovement");
    RegisterMovements(registry);
    // A record, not a component: HillObstacles holds these by value in its ObstaclePoolInfos
    // vector, where each pairs a template with a pool size.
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
