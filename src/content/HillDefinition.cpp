/*
 * Answers questions about one hill's data: the length and price of an upgrade level, and which
 * moulds fill its slots. Creature and Rascal slots hold CastId values, while Native and Trap slots
 * hold a mould name alone, so each slot method first picks the list and the comparison that suit
 * the type. GetSlotIndex goes from a name to a zero-based position, and GetObstacleNameAndColour
 * goes back from a position to a name. Nothing here changes the definition, and an index outside
 * its list gets a fallback value, in some methods after a logged error.
 */
#include "content/HillDefinition.h"

#include "foundation/BuildDetails.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace squelbo {

namespace {

// Without a BuildDetails instance the answer is false, so prices then take the halved branch.
bool IsF2PEconomy() {
    const BuildDetails* details = BuildDetails::Instance();
    return details != nullptr && details->F2PEconomy;
}

const char* TypeName(ObstacleType type) {
    switch (type) {
    case ObstacleType::Creature: return "Creature";
    case ObstacleType::Native: return "Native";
    case ObstacleType::PowerUp: return "PowerUp";
    case ObstacleType::Trap: return "Trap";
    case ObstacleType::Rascal: return "Rascal";
    case ObstacleType::Any: return "Any";
    }
    return "";
}

// The size is cast to int so the comparison stays signed; an empty list rejects every index.
template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

} // namespace

float HillDefinition::LenfthOfUpgradeLevel(int upgradeLevel) const {
    if (!InRange(UpgradeLevels, upgradeLevel)) {
        engine::LogError("Getting length at level " + std::to_string(upgradeLevel) + " not setup for hill " + Name);
        return 0;
    }
    return UpgradeLevels[static_cast<std::size_t>(upgradeLevel)].Length;
}

// Outside the F2P economy the price is halved and rounded down: a Cost of 25 gives floor(12.5) =
// 12, and a Cost of 1 gives 0. A level that is not set up also returns 0, so only the logged error
// tells it from a free one.
float HillDefinition::CostOfUpgradeLevel(int upgradeLevel) const {
    if (!InRange(UpgradeLevels, upgradeLevel)) {
        engine::LogError("Costing at level " + std::to_string(upgradeLevel) + " not setup for hill " + Name);
        return 0;
    }
    const float cost = UpgradeLevels[static_cast<std::size_t>(upgradeLevel)].Cost;
    return IsF2PEconomy() ? cost : std::floor(cost * 0.5f);
}

const HillCollapseParams& HillDefinition::CollapseParams(GameModeType mode) const {
    // Only MonsterLove has a set of its own; the other modes share the default one.
    return mode == GameModeType::MonsterLove ? _collapseParamsMonsterLove : _collapseParams;
}

// Returns the first match, or -1 when there is none. Colour plays no part: if slots 0 and 1 hold
// the same mould in two colours, its name gives 0. PowerUp has no slot list, so it gives 0
// whatever the name.
int HillDefinition::GetSlotIndex(ObstacleType type, const std::string& name) const {
    auto indexOf = [](const auto& list, auto matches) {
        const auto found = std::find_if(list.begin(), list.end(), matches);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    };
    auto castNamed = [&name](const CastId& slot) { return slot.MouldName == name; };
    auto named = [&name](const std::string& slot) { return slot == name; };
    switch (type) {
    case ObstacleType::Creature: return indexOf(CreatureSlots, castNamed);
    case ObstacleType::Rascal: return indexOf(RascalSlots, castNamed);
    case ObstacleType::Trap: return indexOf(TrapSlots, named);
    case ObstacleType::Native: return indexOf(NativeSlots, named);
    case ObstacleType::PowerUp: return 0;
    case ObstacleType::Any: return -1;
    }
    // Reached only by a value outside the enumeration, since each named type returns inside the
    // switch.
    return -1;
}

bool HillDefinition::UsesCast(ObstacleType type, const CastId& cast) const {
    // Creature and Rascal casts are compared with CastId's own equality, not by mould name alone
    // as in GetSlotIndex.
    auto holds = [](const auto& list, const auto& value) { return std::find(list.begin(), list.end(), value) != list.end(); };
    switch (type) {
    case ObstacleType::Creature: return holds(CreatureSlots, cast);
    case ObstacleType::Rascal: return holds(RascalSlots, cast);
    case ObstacleType::Native: return holds(NativeSlots, cast.MouldName);
    case ObstacleType::Trap: return holds(TrapSlots, cast.MouldName);
    case ObstacleType::PowerUp: return true;
    case ObstacleType::Any: return false;
    }
    return false;
}

bool HillDefinition::CastMatchesSlotIndex(ObstacleType type, const CastId& cast, int index) const {
    auto check = [&](const auto& list, auto matches) {
        if (index >= 0 && index < static_cast<int>(list.size())) {
            return matches(list[static_cast<std::size_t>(index)]);
        }
        // The message counts slots from 1, so index 3 in a list of three is logged as "Slot 4/3".
        engine::LogError("Looking for Slot " + std::to_string(index + 1) + "/" + std::to_string(list.size()) + " in " +
                         GetObject().Name() + " " + TypeName(type) + "s");
        return false;
    };
    auto sameCast = [&cast](const CastId& slot) { return slot == cast; };
    auto sameName = [&cast](const std::string& slot) { return slot == cast.MouldName; };
    switch (type) {
    case ObstacleType::Creature: return check(CreatureSlots, sameCast);
    case ObstacleType::Rascal: return check(RascalSlots, sameCast);
    case ObstacleType::Native: return check(NativeSlots, sameName);
    case ObstacleType::Trap: return check(TrapSlots, sameName);
    // These types have no slot list, so the answer is false for every index and no error is
    // logged.
    case ObstacleType::PowerUp:
    case ObstacleType::Any: return false;
    }
    return false;
}

std::pair<std::string, int> HillDefinition::GetObstacleNameAndColour(ObstacleType type, int slotIndex) const {
    // This starting value is what the caller gets for a missing slot; unlike CastMatchesSlotIndex,
    // nothing is logged.
    std::pair<std::string, int> result{"", -1};
    switch (type) {
    case ObstacleType::Creature:
    case ObstacleType::Rascal: {
        const auto& list = type == ObstacleType::Creature ? CreatureSlots : RascalSlots;
        if (InRange(list, slotIndex)) {
            const CastId& id = list[static_cast<std::size_t>(slotIndex)];
            result = {id.MouldName, id.ColourIndex};
        }
        break;
    }
    case ObstacleType::Native:
        if (InRange(NativeSlots, slotIndex)) {
            // Only the name is set, so a native's colour stays -1 even when the slot exists; test
            // the name, not the colour, for a missing slot.
            result.first = NativeSlots[static_cast<std::size_t>(slotIndex)];
        }
        break;
    case ObstacleType::Trap:
        if (InRange(TrapSlots, slotIndex)) {
            // Trap slots store no colour, so an existing one reports colour 0.
            result = {TrapSlots[static_cast<std::size_t>(slotIndex)], 0};
        }
        break;
    case ObstacleType::PowerUp: result.first = "PowerPlay"; break;
    case ObstacleType::Any: break;
    }
    return result;
}

} // namespace squelbo
