#pragma once

#include "monsters/ObstacleSpawnCriteria.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace squelbo {

class ObstacleCast;
class ObstacleMould;

// One group of a spawn area's row: a cast its criterion accepts, placed at each offset.
class ObstacleSpawner final : public engine::Component {
public:
    // One monster of the cast at the point, in the preferred colour when the mould offers it;
    // none when the cast may not or cannot spawn.
    static ObstacleMould* Spawn(const engine::Vector3& spawnPoint, ObstacleCast& obstacleCast, bool respectLength,
                                int prefferedColour);

    // One cast for the whole group, at the hill's upgrade level or, forced, at any level.
    void SpawnAll(const engine::Vector3& spawnPoint);
    void SpawnAllForced(const engine::Vector3& spawnPoint);

    // Editing aids: the offsets from the marker children, markers from the offsets, no markers.
    void UpdateSpawnPositions();
    void RegenerateSpawnPositions();
    void DeleteSpawnPositions();

    ObstacleSpawnCriteria Criteria;
    std::vector<engine::Vector3> Positions;

    template <engine::FieldListOf<ObstacleSpawner> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Criteria);
        ENGINE_FIELD(fields, Positions);
    }

private:
    void SpawnAllAtLevel(const engine::Vector3& spawnPoint, int currentHillUpgradeLevel);
};

} // namespace squelbo
