/*
 * Tells the engine's registry about the game-mode, quest and prize types under the names given as
 * strings. RegisterQuestTypes is the one entry point; it fetches the shared registry and passes it
 * to three local helpers, one for each group. The field lists themselves live in each type's
 * Describe, so adding a field needs no change here, while adding a quest class does.
 */
#include "content/QuestTypes.h"

#include "content/GameModeDatabase.h"
#include "content/HillQuests.h"
#include "content/PrizeDatabase.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"

#include "engine/content/Registry.h"

namespace squelbo {
namespace {

// The strings are the enum's names as text, so changing one changes what content has to write.
void RegisterGameModes(engine::Registry& registry) {
    registry.Enumeration<GameModeType>({{"Quest", GameModeType::Quest}, {"MonsterLove", GameModeType::MonsterLove}});
    registry.Record<MonsterLoveDatabase>("MonsterLoveDatabase");
    registry.Component<GameModeDatabase>("GameModeDatabase");
}

// Each base is registered ahead of the types that name it, and each Base link mirrors the C++ base
// class. A new quest kind needs the same link, because its own Describe leaves out inherited
// fields such as Count.
void RegisterQuests(engine::Registry& registry) {
    registry.Record<QuestRequirementInt>("QuestRequirementInt");
    registry.Record<QuestRequirementString>("QuestRequirementString");

    registry.Component<Quest>("Quest");
    registry.Component<QuestCounted>("QuestCounted").Base<Quest>();
    registry.Component<QuestObstacleSquash>("QuestObstacleSquash")
        .Base<QuestCounted>();
    // A shared base rather than a quest of its own: its constructor is protected, and the two
    // distance quests below name it as their base.
    registry.Component<QuestDistanceBase>("QuestDistanceBase")
        .Base<Quest>();
    registry.Component<QuestDistance>("QuestDistance").Base<QuestDistanceBase>();
    registry.Component<QuestDistanceFinal>("QuestDistanceFinal").Base<QuestDistanceBase>();
    registry.Component<QuestObstacleSquashRow>("QuestObstacleSquashRow")
        .Base<QuestCounted>();
    registry.Component<QuestAvoid>("QuestAvoid").Base<Quest>();
    registry.Component<QuestColourMonster>("QuestColourMonster")
        .Base<QuestCounted>();
    registry.Component<QuestSquashWithPowerup>("QuestSquashWithPowerup")
        .Base<QuestCounted>();
    // Flame and shrink link to QuestSquashWithPowerup, not straight to QuestCounted, so the chain
    // to Count runs through three steps: power-up base, counted base, Quest.
    registry.Component<QuestSquashWithFlame>("QuestSquashWithFlame").Base<QuestSquashWithPowerup>();
    registry.Component<QuestSquashWithShrink>("QuestSquashWithShrink").Base<QuestSquashWithPowerup>();
    registry.Component<QuestColourBullyBeast>("QuestColourBullyBeast")
        .Base<Quest>();
    registry.Component<QuestObstacleBounceRow>("QuestObstacleBounceRow")
        .Base<QuestCounted>();
    registry.Component<QuestFullClayJacket>("QuestFullClayJacket")
        .Base<QuestCounted>();

    registry.Component<HillQuests>("HillQuests");
    registry.Component<QuestDatabase>("QuestDatabase");
}

// A new PrizeType value needs a line in this table too, or it has no name in the registry.
void RegisterPrizes(engine::Registry& registry) {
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
    // The registered string has the same spelling as the type; changing one does not change the
    // other.
    registry.Record<HillPrizeDefintions>("HillPrizeDefintions");
    registry.Component<PrizeDatabase>("PrizeDatabase");
}

} // namespace

void RegisterQuestTypes() {
    auto& registry = engine::Registry::Instance();
    RegisterGameModes(registry);
    RegisterQuests(registry);
    RegisterPrizes(registry);
}

} // namespace squelbo
