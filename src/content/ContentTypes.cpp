/*
 * Tells the content registry about the game's content types: hills, monsters, colours, game modes,
 * quests and prizes, plus the values they share. One type list named "content" holds a lambda that
 * calls a helper per subject, each adding its types to the registry it is given. The strings are
 * the names content uses, so they are part of the data format and cannot be changed in code alone.
 * A new type needs a line in one of the helpers, and a new enumeration value needs a pair in its
 * table.
 */
#include "content/CastId.h"
#include "content/ColourDatabase.h"
#include "content/GameModeDatabase.h"
#include "content/HSVColour.h"
#include "content/HSVFastMaterialInitialiser.h"
#include "content/HillCollapseParams.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/HillQuests.h"
#include "content/LockState.h"
#include "content/ObstacleColour.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/ObstacleType.h"
#include "content/PowerplayPack.h"
#include "content/PowerupDatabase.h"
#include "content/PrizeDatabase.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"
#include "content/TumbixHandlingParams.h"
#include "content/UISpriteHSVColourer.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

// Holds the types that belong to no single subject. CastId, for instance, keys both saved casts
// and hill slots.
void RegisterShared(engine::Registry& registry) {
    registry.Enumeration<LockState>(
        {{"Locked", LockState::Locked}, {"Unlocked", LockState::Unlocked}, {"Purchased", LockState::Purchased}});
    registry.Enumeration<ObstacleType>({{"Creature", ObstacleType::Creature},
                                        {"Native", ObstacleType::Native},
                                        {"PowerUp", ObstacleType::PowerUp},
                                        {"Trap", ObstacleType::Trap},
                                        {"Rascal", ObstacleType::Rascal},
                                        {"Any", ObstacleType::Any}});
    // Record takes plain value types, such as the HSVColour fields inside ColourDatabase;
    // Component takes classes that derive from engine::Component, such as ColourDatabase itself.
    registry.Record<HSVColour>("HSVColour");
    registry.Record<CastId>("CastId");
}

void RegisterHills(engine::Registry& registry) {
    registry.Record<PowerplayPack>("PowerplayPack");
    registry.Record<TumbixHandlingParams>("TumbixHandlingParams");
    registry.Record<HillCollapseParams>("HillCollapseParams");
    // A nested type is registered under its outer type's name and a dot, not the C++ double colon.
    registry.Record<HillDefinition::UpgradeData>("HillDefinition.UpgradeData");
    registry.Component<HillDefinition>("HillDefinition");
    registry.Component<HillDatabase>("HillDatabase");
    registry.Component<PowerupDatabase>("PowerupDatabase");
}

void RegisterMonsters(engine::Registry& registry) {
    registry.Component<ObstacleDefinition>("ObstacleDefinition");
    registry.Component<ObstacleDatabase>("ObstacleDatabase");
}

// RegisterColourTypes repeats these four registrations for callers that use it, so the two must
// stay in step.
void RegisterColours(engine::Registry& registry) {
    registry.Record<ObstacleColour>("ObstacleColour");
    registry.Component<ColourDatabase>("ColourDatabase");
    registry.Component<HSVFastMaterialInitialiser>("HSVFastMaterialInitialiser");
    registry.Component<UISpriteHSVColourer>("UISpriteHSVColourer");
}

void RegisterGameModes(engine::Registry& registry) {
    registry.Enumeration<GameModeType>({{"Quest", GameModeType::Quest}, {"MonsterLove", GameModeType::MonsterLove}});
    // Registered as a record although its name ends like the databases around it, which are
    // components.
    registry.Record<MonsterLoveDatabase>("MonsterLoveDatabase");
    registry.Component<GameModeDatabase>("GameModeDatabase");
}

// Every quest type comes after the base it names, and a new one should keep that order. Quest is
// the root, with QuestCounted, QuestDistanceBase and QuestSquashWithPowerup as the shared bases
// beneath it.
void RegisterQuests(engine::Registry& registry) {
    registry.Record<QuestRequirementInt>("QuestRequirementInt");
    registry.Record<QuestRequirementString>("QuestRequirementString");
    registry.Component<Quest>("Quest");
    // Base names the direct parent only. Further ancestors follow from the chain:
    // QuestSquashWithFlame reaches Quest through QuestSquashWithPowerup and then QuestCounted.
    registry.Component<QuestCounted>("QuestCounted").Base<Quest>();
    registry.Component<QuestObstacleSquash>("QuestObstacleSquash").Base<QuestCounted>();
    registry.Component<QuestDistanceBase>("QuestDistanceBase").Base<Quest>();
    registry.Component<QuestDistance>("QuestDistance").Base<QuestDistanceBase>();
    registry.Component<QuestDistanceFinal>("QuestDistanceFinal").Base<QuestDistanceBase>();
    registry.Component<QuestObstacleSquashRow>("QuestObstacleSquashRow").Base<QuestCounted>();
    registry.Component<QuestAvoid>("QuestAvoid").Base<Quest>();
    registry.Component<QuestColourMonster>("QuestColourMonster").Base<QuestCounted>();
    registry.Component<QuestSquashWithPowerup>("QuestSquashWithPowerup").Base<QuestCounted>();
    registry.Component<QuestSquashWithFlame>("QuestSquashWithFlame").Base<QuestSquashWithPowerup>();
    registry.Component<QuestSquashWithShrink>("QuestSquashWithShrink").Base<QuestSquashWithPowerup>();
    registry.Component<QuestColourBullyBeast>("QuestColourBullyBeast").Base<Quest>();
    registry.Component<QuestObstacleBounceRow>("QuestObstacleBounceRow").Base<QuestCounted>();
    registry.Component<QuestFullClayJacket>("QuestFullClayJacket").Base<QuestCounted>();
    // These last two have no Base call, so they stand outside the Quest hierarchy.
    registry.Component<HillQuests>("HillQuests");
    registry.Component<QuestDatabase>("QuestDatabase");
}

void RegisterPrizes(engine::Registry& registry) {
    // The strings match the enumerators one for one, so content selects a prize kind by name and
    // does not depend on its numeric value.
    registry.Enumeration<PrizeType>({{"Mould", PrizeType::Mould},
                                     {"Clay", PrizeType::Clay},
                                     {"PowerPlay", PrizeType::PowerPlay},
                                     {"PowerupMould", PrizeType::PowerupMould},
                                     {"Vedoru", PrizeType::Vedoru},
                                     {"Hill", PrizeType::Hill},
                                     {"HillUpgrade", PrizeType::HillUpgrade}});
    registry.Record<PrizeDefinitionData>("PrizeDefinitionData");
    registry.Record<PrizeDefinition>("PrizeDefinition");
    registry.Record<PrizeBeanFormula>("PrizeBeanFormula");
    registry.Record<PrizeClayFormula>("PrizeClayFormula");
    registry.Record<HillPrizeDefintions>("HillPrizeDefintions");
    registry.Component<PrizeDatabase>("PrizeDatabase");
}

// Nothing refers to this object by name; its constructor does the work, so this file has to be
// linked into the program for the types to be listed. The lambda passes on the registry it
// receives, and the helpers do not reach for the global one.
const engine::TypeList types("content", [](engine::Registry& registry) {
    RegisterShared(registry);
    RegisterHills(registry);
    RegisterMonsters(registry);
    RegisterColours(registry);
    RegisterGameModes(registry);
    RegisterQuests(registry);
    RegisterPrizes(registry);
});

} // namespace
} // namespace squelbo
