/*
 * Decides whether a cast may be used for a spawn. Initialise turns a mould name into a type and a
 * slot on the current hill, and Matches then tests casts against these fields and the upgrade
 * level. It should run before matching when Name is set, since Matches does not look at the name.
 */
#include "monsters/ObstacleSpawnCriteria.h"

#include "content/HillDefinition.h"
#include "content/ObstacleCast.h"
#include "content/ObstacleDatabase.h"
#include "hill/CurrentHill.h"

#include "engine/content/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

const HillDefinition* CurrentHillDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->Definition() : nullptr;
}

} // namespace

void ObstacleSpawnCriteria::Initialise() {
    // Without a name, the type and slot given by the content stand.
    if (Name.empty()) {
        return;
    }
    const ObstacleDatabase* database = ObstacleDatabase::Instance();
    const ObstacleDefinition* definition = database != nullptr ? database->GetDefitnion(Name) : nullptr;
    if (definition == nullptr) {
        engine::LogError(engine::Format("Obstacle name {0} not foiund in spawn criteria", Name));
        return;
    }
    Type = definition->Type;
    const HillDefinition* hill = CurrentHillDefinition();
    SlotIndex = hill != nullptr ? hill->GetSlotIndex(Type, Name) : -1;
    // Reached both when there is no hill and when the hill has no such slot. Matches reads a
    // negative slot as no slot limit, so type and level alone then decide.
    if (SlotIndex == -1) {
        engine::LogError(engine::Format("Spawn criterai using name {0}, which is not a {1} on hill {2}", Name,
                                        engine::EnumNames<ObstacleType>::Name(Type), CurrentHill::CurrentID()));
    }
}

bool ObstacleSpawnCriteria::Matches(ObstacleCast& cast, int currentHillUpgradeLevel) const {
    const ObstacleDefinition* definition = cast.Defintion();
    if (definition == nullptr) {
        return false;
    }
    // With MinimumHillUpgrade 2, level 1 is turned down and level 2 passes.
    if ((Type != ObstacleType::Any && Type != definition->Type) || currentHillUpgradeLevel < MinimumHillUpgrade) {
        return false;
    }
    if (SlotIndex < 0) {
        return true;
    }
    const HillDefinition* hill = CurrentHillDefinition();
    if (hill == nullptr) {
        return false;
    }
    // The default of -1, like 0 and 1, means just the one slot.
    if (RandomSlotRange <= 1) {
        return hill->CastMatchesSlotIndex(definition->Type, cast.Id, SlotIndex);
    }
    // SlotIndex 2 with a range of 3 accepts slots 2, 3 and 4.
    for (int slot = SlotIndex; slot < SlotIndex + RandomSlotRange; ++slot) {
        if (hill->CastMatchesSlotIndex(definition->Type, cast.Id, slot)) {
            return true;
        }
    }
    return false;
}

} // namespace squelbo
