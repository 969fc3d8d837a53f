/*
 * Declares the content component that describes a hill, with its upgrade levels, slot lists,
 * colours and tuning values. Describe passes the described fields to a field list by name, and the
 * query methods then read those same fields. Upgrade levels and slots are identified by their
 * position in their vectors, so the order of the entries is part of the data. The two sets of
 * collapse parameters are private and are reached through CollapseParams, which chooses by game
 * mode.
 */
#pragma once

#include "content/CastId.h"
#include "content/ClayCollection.h"
#include "content/GameModeType.h"
#include "content/HSVColour.h"
#include "content/HillCollapseParams.h"
#include "content/LockState.h"
#include "content/ObstacleType.h"
#include "content/PowerplayPack.h"
#include "content/TumbixHandlingParams.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace squelbo {

// One hill: its levels, the monsters that live on it, its colours and its tuning. Read-only content.
class HillDefinition final : public engine::Component {
public:
    // One upgrade level; its number is its position in UpgradeLevels, not a stored value.
    struct UpgradeData {
        float Length = 0;
        float Cost = 0;
        std::string CreatureUnlock;

        template <engine::FieldListOf<UpgradeData> F>
        static void Describe(F& fields) {
            ENGINE_FIELD(fields, Length);
            ENGINE_FIELD(fields, Cost);
            ENGINE_FIELD(fields, CreatureUnlock);
        }
    };

    float LenfthOfUpgradeLevel(int upgradeLevel) const;
    float CostOfUpgradeLevel(int upgradeLevel) const;
    // Levels count from 0: three entries give 2, and an empty list gives -1, which is not a usable
    // level.
    int MaxUpgradeLevel() const { return static_cast<int>(UpgradeLevels.size()) - 1; }
    // The avalanche's parameters in the given game mode.
    const HillCollapseParams& CollapseParams(GameModeType mode) const;
    bool DebugMode() const { return AutoSpawn || AutoSpawnLots; }

    // Zero-based position of the first slot with that mould name, or -1.
    int GetSlotIndex(ObstacleType type, const std::string& name) const;
    // The cast is named by its definition's type and its id.
    bool UsesCast(ObstacleType type, const CastId& cast) const;
    // An index outside the list logs an error and gives false, so use UsesCast when the slot is
    // not known.
    bool CastMatchesSlotIndex(ObstacleType type, const CastId& cast, int index) const;
    // Mould name and colour in a slot; empty and -1 when the slot does not exist.
    std::pair<std::string, int> GetObstacleNameAndColour(ObstacleType type, int slotIndex) const;
    // Not const, because the call works on this hill's own TumbixHandlingParams and not on a copy.
    void Enable() { TumbixHandlingParams.CalculateConstants(); }

    bool AutoSpawn = false;
    bool AutoSpawnLots = false;
    // The game's hills count from 1, so the default 0 matches none of them.
    int ID = 0;
    std::string Name;
    std::vector<UpgradeData> UpgradeLevels;
    // Reordering or removing entries shifts the indices that GetSlotIndex returns and the other
    // slot methods accept.
    std::vector<CastId> CreatureSlots;
    std::vector<CastId> RascalSlots;
    // Trap and native slots name a mould only; they have no colour to compare.
    std::vector<std::string> TrapSlots;
    std::vector<std::string> NativeSlots;
    LockState InitialState = LockState::Locked;
    ClayCollection CostCollection;
    HSVColour Colour;
    HSVColour ColourFromOrange;
    HSVColour QuibColour;
    HSVColour QuibFeatureColour;
    HSVColour PowerPlayColour;
    float HillHalfWidth = 0;
    int RascalMultiplier = 1;
    std::vector<HSVColour> RascalColours;
    std::vector<PowerplayPack> PowerPlayPacks;
    // The type is qualified because the member has the same name; inside the class the plain name
    // means the member.
    squelbo::TumbixHandlingParams TumbixHandlingParams;
    std::string BossMonsterName;
    float ClayPerHeart = 1;

    template <engine::FieldListOf<HillDefinition> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, AutoSpawn);
        ENGINE_FIELD(fields, AutoSpawnLots);
        ENGINE_FIELD(fields, ID);
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, UpgradeLevels);
        ENGINE_FIELD(fields, CreatureSlots);
        ENGINE_FIELD(fields, RascalSlots);
        ENGINE_FIELD(fields, TrapSlots);
        ENGINE_FIELD(fields, NativeSlots);
        ENGINE_FIELD(fields, InitialState);
        ENGINE_FIELD(fields, Colour);
        ENGINE_FIELD(fields, ColourFromOrange);
        ENGINE_FIELD(fields, QuibColour);
        ENGINE_FIELD(fields, QuibFeatureColour);
        ENGINE_FIELD(fields, PowerPlayColour);
        ENGINE_FIELD(fields, HillHalfWidth);
        ENGINE_FIELD(fields, RascalMultiplier);
        ENGINE_FIELD(fields, RascalColours);
        ENGINE_FIELD(fields, PowerPlayPacks);
        // Private fields can be listed here because Describe is itself a member.
        ENGINE_FIELD(fields, _collapseParams);
        ENGINE_FIELD(fields, _collapseParamsMonsterLove);
        ENGINE_FIELD(fields, TumbixHandlingParams);
        ENGINE_FIELD(fields, BossMonsterName);
        ENGINE_FIELD(fields, ClayPerHeart);
    }

private:
    HillCollapseParams _collapseParams;
    HillCollapseParams _collapseParamsMonsterLove;
};

} // namespace squelbo
