/*
 * Puts monsters from the hill's pool onto the slope, singly or as a group. SpawnAll and
 * SpawnAllForced differ in the upgrade level they pass to SpawnAllAtLevel, which picks one cast by
 * the criterion and calls Spawn for each offset. Spawn makes its checks, then takes an instance
 * from the pool, colours it and places it. The remaining methods convert between the stored
 * offsets and marker children.
 */
#include "monsters/ObstacleSpawner.h"

#include "ball/Tumbix.h"
#include "content/ObstacleCast.h"
#include "hill/CurrentHill.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleSpawnPosition.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <limits>

namespace squelbo {
namespace {

bool PowerPlayRunning() {
    const Tumbix* ball = Tumbix::Instance();
    return ball != nullptr && ball->PowerPlayActive;
}

bool BeyondHorizon(float progress) {
    const CurrentHill* hill = CurrentHill::Instance();
    // With no current hill there is no horizon, and nothing is held back for distance.
    return hill != nullptr && hill->ProgressIsBeyondHorizon(progress);
}

int ColourFor(const ObstacleDefinition& definition, const ObstacleCast& cast, int prefferedColour) {
    // A purchasable mould wears the colour its cast carries, and the preferred one is ignored.
    if (definition.CanBePurchased) {
        return cast.ColourIndex();
    }
    const int count = static_cast<int>(definition.Colours.size());
    // Out-of-range values, -1 among them, mean no preference. With 4 colours, 2 is kept while 4 or
    // -1 leads to a random pick.
    if (prefferedColour >= 0 && prefferedColour < count) {
        return prefferedColour;
    }
    return engine::Random::IntRange(0, count);
}

} // namespace

ObstacleMould* ObstacleSpawner::Spawn(const engine::Vector3& spawnPoint, ObstacleCast& obstacleCast, bool respectLength,
                                      int prefferedColour) {
    if (respectLength && BeyondHorizon(spawnPoint.z)) {
        return nullptr;
    }
    // An unknown mould has no definition (its lookup has said so); the area carries on without it.
    const ObstacleDefinition* definition = obstacleCast.Defintion();
    if (definition == nullptr) {
        return nullptr;
    }
    // Power-ups appear just while a power play runs. Like the checks above, this comes before the
    // pool is asked, so a refused spawn takes no instance from it.
    if (definition->Type == ObstacleType::PowerUp && !PowerPlayRunning()) {
        return nullptr;
    }
    HillObstacles* obstacles = HillObstacles::Instance();
    ObstacleMould* instance = obstacles != nullptr ? obstacles->GetObstacleFromPool(obstacleCast.Name()) : nullptr;
    // Covers a missing HillObstacles as well as a pool with nothing to give; callers must expect
    // null.
    if (instance == nullptr) {
        engine::LogError(engine::Format("No obstacles available in pool for {0} colour {1}", obstacleCast.Name(),
                                        obstacleCast.ColourIndex()));
        return nullptr;
    }
    instance->SetColour(ColourFor(*definition, obstacleCast, prefferedColour));
    instance->Spawn(spawnPoint);
    return instance;
}

void ObstacleSpawner::SpawnAll(const engine::Vector3& spawnPoint) {
    const CurrentHill* hill = CurrentHill::Instance();
    SpawnAllAtLevel(spawnPoint, hill != nullptr ? hill->UpgradeLevel() : 0);
}

void ObstacleSpawner::SpawnAllForced(const engine::Vector3& spawnPoint) {
    // The criterion refuses levels below its minimum, and no int minimum lies above this value.
    SpawnAllAtLevel(spawnPoint, std::numeric_limits<int>::max());
}

void ObstacleSpawner::SpawnAllAtLevel(const engine::Vector3& spawnPoint, int currentHillUpgradeLevel) {
    HillObstacles* obstacles = HillObstacles::Instance();
    ObstacleCast* cast =
        obstacles != nullptr ? obstacles->GetRandomCastByCriteria(Criteria, currentHillUpgradeLevel) : nullptr;
    // No cast fits the criterion, or there are no obstacles to ask: the group is left out without
    // a report.
    if (cast == nullptr) {
        return;
    }
    for (const engine::Vector3& offset : Positions) {
        // Offsets are relative to the spawn point: (0, 0, 100) with offset (2, 0, 5) gives (2, 0,
        // 105). The false skips the horizon check and -1 states no colour preference. Each call
        // stands alone, so one that yields null does not stop the rest.
        Spawn(spawnPoint + offset, *cast, false, -1);
    }
}

void ObstacleSpawner::UpdateSpawnPositions() {
    // Rebuilt from nothing, so the markers replace the stored offsets, and with no markers the
    // list ends up empty.
    Positions.clear();
    for (const engine::Object* child : GetObject().Children()) {
        if (child->GetComponent<ObstacleSpawnPosition>() != nullptr) {
            Positions.push_back(child->GetTransform().LocalPosition());
        }
    }
}

void ObstacleSpawner::RegenerateSpawnPositions() {
    // Old markers go first; otherwise each call would add another set beside them.
    DeleteSpawnPositions();
    for (std::size_t index = 0; index < Positions.size(); ++index) {
        engine::Ref<engine::Object> marker =
            engine::World::Current().Create(engine::Format("SpawnPosition{0}", index), &GetObject());
        marker->AddComponent<ObstacleSpawnPosition>();
        // Local, as UpdateSpawnPositions reads it, so offsets survive the trip to markers and
        // back.
        marker->GetTransform().SetLocalPosition(Positions[index]);
    }
}

void ObstacleSpawner::DeleteSpawnPositions() {
    for (engine::Object* child : GetObject().Children()) {
        // Children without the marker component are left alone.
        if (child->GetComponent<ObstacleSpawnPosition>() != nullptr) {
            engine::World::Current().Destroy(child);
        }
    }
}

} // namespace squelbo
