#pragma once

#include "content/GameModeType.h"
#include "content/ObstacleType.h"
#include "foundation/ManagedComponent.h"

#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

class ObstacleSpawnArea;

// The hill's spawn areas per game mode: those under the mode's parent object ("Quest",
// "MonsterLove"), or on a debug hill areas generated from the hill's slots for both modes.
// Each run reset shows the current mode's areas and re-arms them; the pools reset first.
class HillSpawnAreas final : public ManagedComponent {
public:
    static constexpr int ListCapacity = 256;

    void ResetForRun() override;

    const std::vector<engine::Ref<ObstacleSpawnArea>>& SpawnAreas(GameModeType mode) const {
        return _spawnAreaListsPerGameMode[static_cast<std::size_t>(mode)];
    }
    // None on debug hills and for a mode the scene has no parent for.
    engine::Object* ModeParent(GameModeType mode) const {
        return _objectParentsPerGameMode[static_cast<std::size_t>(mode)].Get();
    }

protected:
    bool DoInitialise() override;

private:
    static constexpr std::size_t NumModes = static_cast<std::size_t>(GameModeType::NumModes);

    void GatherModeAreas(GameModeType mode);
    void GenerateAreas(bool lots);
    void AddGeneratedArea(ObstacleType type, int slot, float start, float end, float spread, float length,
                          int sections);

    std::array<std::vector<engine::Ref<ObstacleSpawnArea>>, NumModes> _spawnAreaListsPerGameMode;
    std::array<engine::Ref<engine::Object>, NumModes> _objectParentsPerGameMode;
    bool _listsBuilt = false;
};

} // namespace squelbo
