#pragma once

#include "ball/TumbixHandlingParams.h"
#include "content/CastId.h"
#include "content/HSVColour.h"
#include "content/ObstacleType.h"
#include "content/PowerplayPack.h"
#include "data/ClayCollection.h"
#include "data/LockState.h"
#include "hill/HillCollapseParams.h"

#include "engine/core/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace squelbo {

// One hill: its levels, the monsters that live on it, its colours and its tuning. Read-only content.
class HillDefinition final : public engine::Component {
public:
    struct UpgradeData {
        float _Length = 0;
        float _Cost = 0;
        std::string _CreatureUnlock;
    };

    float LenfthOfUpgradeLevel(int upgradeLevel) const;
    float CostOfUpgradeLevel(int upgradeLevel) const;
    int MaxUpgradeLevel() const { return static_cast<int>(_UpgradeLevels.size()) - 1; }
    const HillCollapseParams& CollapseParams() const;
    bool DebugMode() const { return _AutoSpawn || _AutoSpawnLots; }

    int GetSlotIndex(ObstacleType type, const std::string& name) const;
    // The cast is named by its definition's type and its id.
    bool UsesCast(ObstacleType type, const CastId& cast) const;
    bool CastMatchesSlotIndex(ObstacleType type, const CastId& cast, int index) const;
    // Mould name and colour in a slot; empty and -1 when the slot does not exist.
    std::pair<std::string, int> GetObstacleNameAndColour(ObstacleType type, int slotIndex) const;
    void Enable() { _TumbixHandlingParams.CalculateConstants(); }

    int ID() const { return _ID; }
    const std::string& Name() const { return _Name; }

    bool _AutoSpawn = false;
    bool _AutoSpawnLots = false;
    int _ID = 0;
    std::string _Name;
    std::vector<UpgradeData> _UpgradeLevels;
    std::vector<CastId> _CreatureSlots;
    std::vector<CastId> _RascalSlots;
    std::vector<std::string> _TrapSlots;
    std::vector<std::string> _NativeSlots;
    LockState _InitialState = LockState::Locked;
    ClayCollection _CostCollection;
    HSVColour _Colour;
    HSVColour _ColourFromOrange;
    HSVColour _QuibColour;
    HSVColour _QuibFeatureColour;
    HSVColour _PowerPlayColour;
    float _HillHalfWidth = 0;
    int _RascalMultiplier = 1;
    std::vector<HSVColour> _RascalColours;
    std::vector<PowerplayPack> _PowerPlayPacks;
    HillCollapseParams _CollapseParams;
    HillCollapseParams _CollapseParamsMonsterLove;
    TumbixHandlingParams _TumbixHandlingParams;
    std::string _BossMonsterName;
    float _ClayPerHeart = 1;
};

} // namespace squelbo
