#include "content/HillTypes.h"

#include "ball/TumbixHandlingParams.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/PowerupDatabase.h"
#include "content/SharedContentTypes.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterHillTypes() {
    auto& registry = engine::Registry::Instance();
    RegisterSharedContentTypes();

    using C = HillCollapseParams;
    registry.Record<C>("HillCollapseParams")
        .Field("_DistBehindTumbixTostart", &C::_DistBehindTumbixTostart)
        .Field("_MaxDistBehindTumbix", &C::_MaxDistBehindTumbix)
        .Field("_WarningDistanceBehindTumbix", &C::_WarningDistanceBehindTumbix)
        .Field("_WarningHoldTime", &C::_WarningHoldTime)
        .Field("_StartTime", &C::_StartTime)
        .Field("_SpeedAtStart", &C::_SpeedAtStart)
        .Field("_SpeedAtEnd", &C::_SpeedAtEnd)
        .Field("_TimeToDeath", &C::_TimeToDeath)
        .Field("_TimeToConsume", &C::_TimeToConsume)
        .Field("_MinTumbixSpeedRatio", &C::_MinTumbixSpeedRatio)
        .Field("_MaxTumbixSpeedRatio", &C::_MaxTumbixSpeedRatio)
        .Field("_ProgressPassedMaxTumbixSpeedForMaxRatio", &C::_ProgressPassedMaxTumbixSpeedForMaxRatio);

    RegisterTumbixHandlingParams();

    registry.Record<PowerplayPack>("PowerplayPack")
        .Field("_Cost", &PowerplayPack::_Cost)
        .Field("_NumPowerplays", &PowerplayPack::_NumPowerplays);

    using U = HillDefinition::UpgradeData;
    registry.Record<U>("HillDefinition.UpgradeData")
        .Field("_Length", &U::_Length)
        .Field("_Cost", &U::_Cost)
        .Field("_CreatureUnlock", &U::_CreatureUnlock);

    using H = HillDefinition;
    registry.Component<HillDefinition>("HillDefinition")
        .Field("_AutoSpawn", &H::_AutoSpawn)
        .Field("_AutoSpawnLots", &H::_AutoSpawnLots)
        .Field("_ID", &H::_ID)
        .Field("_Name", &H::_Name)
        .Field("_UpgradeLevels", &H::_UpgradeLevels)
        .Field("_CreatureSlots", &H::_CreatureSlots)
        .Field("_RascalSlots", &H::_RascalSlots)
        .Field("_TrapSlots", &H::_TrapSlots)
        .Field("_NativeSlots", &H::_NativeSlots)
        .Field("_InitialState", &H::_InitialState)
        .Field("_Colour", &H::_Colour)
        .Field("_ColourFromOrange", &H::_ColourFromOrange)
        .Field("_QuibColour", &H::_QuibColour)
        .Field("_QuibFeatureColour", &H::_QuibFeatureColour)
        .Field("_PowerPlayColour", &H::_PowerPlayColour)
        .Field("_HillHalfWidth", &H::_HillHalfWidth)
        .Field("_RascalMultiplier", &H::_RascalMultiplier)
        .Field("_RascalColours", &H::_RascalColours)
        .Field("_PowerPlayPacks", &H::_PowerPlayPacks)
        .Field("_CollapseParams", &H::_CollapseParams)
        .Field("_CollapseParamsMonsterLove", &H::_CollapseParamsMonsterLove)
        .Field("_TumbixHandlingParams", &H::_TumbixHandlingParams)
        .Field("_BossMonsterName", &H::_BossMonsterName)
        .Field("_ClayPerHeart", &H::_ClayPerHeart);

    registry.Component<HillDatabase>("HillDatabase")
        .Field("_ShowHorizonDistance", &HillDatabase::_ShowHorizonDistance)
        .Field("_FinalMomentsDistance", &HillDatabase::_FinalMomentsDistance)
        .Field("_GougeCapDistance", &HillDatabase::_GougeCapDistance)
        .Field("_GougeBoostZoneDistance", &HillDatabase::_GougeBoostZoneDistance);

    using P = PowerupDatabase;
    registry.Component<PowerupDatabase>("PowerupDatabase")
        .Field("_FlameTime", &P::_FlameTime)
        .Field("_FlameFalloffTime", &P::_FlameFalloffTime)
        .Field("_FlameAccelerationMultiplier", &P::_FlameAccelerationMultiplier)
        .Field("_FlameVelocityMultiplier", &P::_FlameVelocityMultiplier)
        .Field("_FlameMultiplier", &P::_FlameMultiplier)
        .Field("_SplatTime", &P::_SplatTime)
        .Field("_SquashTime", &P::_SquashTime)
        .Field("_MinJacketClaySize", &P::_MinJacketClaySize)
        .Field("_MaxJacketClaySize", &P::_MaxJacketClaySize)
        .Field("_JacketClayMultiplier", &P::_JacketClayMultiplier);
}

} // namespace squelbo
