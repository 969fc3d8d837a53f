/*
 * Carries twelve avalanche tuning numbers as plain data, each starting at 0 and each listed in
 * Describe. Nothing here checks the values or how they relate to one another, so code that reads
 * them gets them exactly as they were set.
 */
#pragma once

#include "engine/content/FieldList.h"

namespace squelbo {

// The avalanche's tuning for one hill and game mode; every value comes from content.
struct HillCollapseParams {

    float DistBehindTumbixTostart = 0;
    float MaxDistBehindTumbix = 0;
    float WarningDistanceBehindTumbix = 0;
    float WarningHoldTime = 0;
    float StartTime = 0;
    float SpeedAtStart = 0;
    float SpeedAtEnd = 0;
    float TimeToDeath = 0;
    float TimeToConsume = 0;
    float MinTumbixSpeedRatio = 0;
    float MaxTumbixSpeedRatio = 0;
    float ProgressPassedMaxTumbixSpeedForMaxRatio = 0;

    // Lists the members in the order they are declared. A new member needs its own line here as
    // well, or the field list will not include it.
    template <engine::FieldListOf<HillCollapseParams> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, DistBehindTumbixTostart);
        ENGINE_FIELD(fields, MaxDistBehindTumbix);
        ENGINE_FIELD(fields, WarningDistanceBehindTumbix);
        ENGINE_FIELD(fields, WarningHoldTime);
        ENGINE_FIELD(fields, StartTime);
        ENGINE_FIELD(fields, SpeedAtStart);
        ENGINE_FIELD(fields, SpeedAtEnd);
        ENGINE_FIELD(fields, TimeToDeath);
        ENGINE_FIELD(fields, TimeToConsume);
        ENGINE_FIELD(fields, MinTumbixSpeedRatio);
        ENGINE_FIELD(fields, MaxTumbixSpeedRatio);
        ENGINE_FIELD(fields, ProgressPassedMaxTumbixSpeedForMaxRatio);
    }
};

} // namespace squelbo
