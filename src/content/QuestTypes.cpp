#include "content/QuestTypes.h"

#include "content/GameModeDatabase.h"
#include "content/HillQuests.h"
#include "content/PrizeDatabase.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"

#include "engine/content/Registry.h"

namespace squelbo {
namespace {

void RegisterGameModes(engine::Registry& registry) {
    registry.Enumeration<GameModeType>({{"Quest", GameModeType::Quest}, {"MonsterLove", GameModeType::MonsterLove}});
    registry.Record<MonsterLoveDatabase>("MonsterLoveDatabase")
        .Field("_HeartsPerHillOrder", &MonsterLoveDatabase::_HeartsPerHillOrder)
        .Field("_InvulnerableTimePerHillOrder", &MonsterLoveDatabase::_InvulnerableTimePerHillOrder);
    registry.Component<GameModeDatabase>("GameModeDatabase").Field("_MonsterLove", &GameModeDatabase::_MonsterLove);
}

void RegisterQuests(engine::Registry& registry) {
    registry.Record<QuestRequirementInt>("QuestRequirementInt")
        .Field("_FirstValues", &QuestRequirementInt::_FirstValues)
        .Field("_MaxValue", &QuestRequirementInt::_MaxValue)
        .Field("_Incrament", &QuestRequirementInt::_Incrament);
    registry.Record<QuestRequirementString>("QuestRequirementString")
        .Field("_Values", &QuestRequirementString::_Values);

    registry.Component<Quest>("Quest")
        .Field("_IconIndex", &Quest::_IconIndex)
        .Field("_DescriptionKey", &Quest::_DescriptionKey);
    registry.Component<QuestCounted>("QuestCounted").Base<Quest>().Field("_Count", &QuestCounted::_Count);
    registry.Component<QuestObstacleSquash>("QuestObstacleSquash")
        .Base<QuestCounted>()
        .Field("_ObstacleNames", &QuestObstacleSquash::_ObstacleNames);
    registry.Component<QuestDistanceBase>("QuestDistanceBase")
        .Base<Quest>()
        .Field("_Distance", &QuestDistanceBase::_Distance);
    registry.Component<QuestDistance>("QuestDistance").Base<QuestDistanceBase>();
    registry.Component<QuestDistanceFinal>("QuestDistanceFinal").Base<QuestDistanceBase>();
    registry.Component<QuestObstacleSquashRow>("QuestObstacleSquashRow")
        .Base<QuestCounted>()
        .Field("_ObstacleName", &QuestObstacleSquashRow::_ObstacleName);
    registry.Component<QuestAvoid>("QuestAvoid").Base<Quest>();
    registry.Component<QuestColourMonster>("QuestColourMonster")
        .Base<QuestCounted>()
        .Field("_ColourIndex", &QuestColourMonster::_ColourIndex)
        .Field("_ColourNameKey", &QuestColourMonster::_ColourNameKey)
        .Field("_InARow", &QuestColourMonster::_InARow);
    registry.Component<QuestSquashWithPowerup>("QuestSquashWithPowerup")
        .Base<QuestCounted>();
    registry.Component<QuestSquashWithFlame>("QuestSquashWithFlame").Base<QuestSquashWithPowerup>();
    registry.Component<QuestSquashWithShrink>("QuestSquashWithShrink").Base<QuestSquashWithPowerup>();
    registry.Component<QuestColourBullyBeast>("QuestColourBullyBeast")
        .Base<Quest>()
        .Field("_ColourIndex", &QuestColourBullyBeast::_ColourIndex)
        .Field("_ColourNameKey", &QuestColourBullyBeast::_ColourNameKey)
        .Field("_Distance", &QuestColourBullyBeast::_Distance);
    registry.Component<QuestObstacleBounceRow>("QuestObstacleBounceRow")
        .Base<QuestCounted>()
        .Field("_ObstacleName", &QuestObstacleBounceRow::_ObstacleName);
    registry.Component<QuestFullClayJacket>("QuestFullClayJacket")
        .Base<QuestCounted>();

    registry.Component<HillQuests>("HillQuests")
        .Field("_HillID", &HillQuests::_HillID)
        .Field("_MinSkipCost", &HillQuests::_MinSkipCost)
        .Field("_SkipCostIncrament", &HillQuests::_SkipCostIncrament)
        .Field("_MaxSkipCost", &HillQuests::_MaxSkipCost)
        .Field("_Quests", &HillQuests::_Quests);
    registry.Component<QuestDatabase>("QuestDatabase");
}

void RegisterPrizes(engine::Registry& registry) {
    registry.Enumeration<PrizeType>({{"Mould", PrizeType::Mould},
                                     {"Clay", PrizeType::Clay},
                                     {"PowerPlay", PrizeType::PowerPlay},
                                     {"PowerupMould", PrizeType::PowerupMould},
                                     {"Vedoru", PrizeType::Vedoru},
                                     {"Hill", PrizeType::Hill},
                                     {"HillUpgrade", PrizeType::HillUpgrade}});
    registry.Record<PrizeDefinitionData>("PrizeDefinitionData")
        .Field("_Type", &PrizeDefinitionData::_Type)
        .Field("_Name", &PrizeDefinitionData::_Name)
        .Field("_ID", &PrizeDefinitionData::_ID)
        .Field("_Value", &PrizeDefinitionData::_Value);
    registry.Record<PrizeDefinition>("PrizeDefinition")
        .Field("_Data", &PrizeDefinition::_Data)
        .Field("_HillUpgrade", &PrizeDefinition::_HillUpgrade);
    registry.Record<PrizeBeanFormula>("PrizeBeanFormula")
        .Field("_FirstFewPrizeBeans", &PrizeBeanFormula::_FirstFewPrizeBeans)
        .Field("_NextPrizeMultiplier", &PrizeBeanFormula::_NextPrizeMultiplier)
        .Field("_MaxBeans", &PrizeBeanFormula::_MaxBeans);
    registry.Record<PrizeClayFormula>("PrizeClayFormula")
        .Field("_FirstClayAmount", &PrizeClayFormula::_FirstClayAmount)
        .Field("_NextPrizeMultiplier", &PrizeClayFormula::_NextPrizeMultiplier)
        .Field("_MaxClay", &PrizeClayFormula::_MaxClay);
    registry.Record<HillPrizeDefintions>("HillPrizeDefintions")
        .Field("_HillID", &HillPrizeDefintions::_HillID)
        .Field("_Formula", &HillPrizeDefintions::_Formula)
        .Field("_ProceduralClay", &HillPrizeDefintions::_ProceduralClay)
        .Field("_PrizeList", &HillPrizeDefintions::_PrizeList);
    registry.Component<PrizeDatabase>("PrizeDatabase").Field("HillPrizesList", &PrizeDatabase::HillPrizesList);
}

} // namespace

void RegisterQuestTypes() {
    auto& registry = engine::Registry::Instance();
    RegisterGameModes(registry);
    RegisterQuests(registry);
    RegisterPrizes(registry);
}

} // namespace squelbo
