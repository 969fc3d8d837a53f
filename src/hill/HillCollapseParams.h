#pragma once

namespace squelbo {

// The avalanche's tuning for one hill and game mode; every value comes from content.
struct HillCollapseParams {
    float TimeToDeath() const { return _TimeToDeath; }

    float _DistBehindTumbixTostart = 0;
    float _MaxDistBehindTumbix = 0;
    float _WarningDistanceBehindTumbix = 0;
    float _WarningHoldTime = 0;
    float _StartTime = 0;
    float _SpeedAtStart = 0;
    float _SpeedAtEnd = 0;
    float _TimeToDeath = 0;
    float _TimeToConsume = 0;
    float _MinTumbixSpeedRatio = 0;
    float _MaxTumbixSpeedRatio = 0;
    float _ProgressPassedMaxTumbixSpeedForMaxRatio = 0;
};

} // namespace squelbo
