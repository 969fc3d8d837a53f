/*
 * Spawns one named cast at the area's own position. A reset clears the spawned mark and tries at
 * once; after that UpdateSpawning waits for the spawn line to pass the area, and Trigger sets the
 * mark. Initialise looks the mould up beforehand, so that Trigger can skip an unknown one.
 */
#include "hill/ObstacleSpawnAreaSimple.h"

#include "content/ObstacleDatabase.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

namespace squelbo {

void ObstacleSpawnAreaSimple::Initialise() {
    const ObstacleDatabase* database = ObstacleDatabase::Instance();
    // A missing database counts as an unknown mould too.
    _castUnknown = database == nullptr || database->GetDefitnion(Cast.MouldName) == nullptr;
    if (_castUnknown) {
        engine::LogError(engine::Format("{0}: _Cast names the mould \"{1}\", which has no definition; it never spawns",
                                        NameForLog(), Cast.MouldName));
    }
}

void ObstacleSpawnAreaSimple::ResetForRun() {
    _spawned = false;
    UpdateSpawning();
}

void ObstacleSpawnAreaSimple::UpdateSpawning() {
    if (!_spawned && Z() < CurrentHillDistanceToSpawn()) {
        Trigger();
    }
}

void ObstacleSpawnAreaSimple::TriggerRange(float start, float end) {
    const float z = Z();
    // The end is left out, so of the ranges 0 to 50 and 50 to 100 only the second triggers an area
    // at 50. The spawned mark is not asked.
    if (start <= z && z < end) {
        Trigger();
    }
}

void ObstacleSpawnAreaSimple::Trigger() {
    // Set whether or not the cast is available, so a locked cast is not asked for again this run.
    _spawned = true;
    if (_castUnknown) {
        return;
    }
    HillObstacles* obstacles = HillObstacles::Instance();
    ObstacleCast* cast = obstacles != nullptr ? obstacles->GetCastFromID(Cast) : nullptr;
    if (cast != nullptr) {
        ObstacleSpawner::Spawn(GetTransform().Position(), *cast, true, -1);
    }
}

float ObstacleSpawnAreaSimple::Z() const { return GetTransform().Position().z; }

} // namespace squelbo
