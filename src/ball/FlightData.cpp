/*
 * Plans the ball's flight from clay and flick, then answers where the ball is at a given time or
 * distance. One of the two Calculate methods fills the four plan values, and the getters derive
 * everything from those. An unplanned flight counts as already over, which also keeps the getters
 * from dividing by zero time.
 */
#include "ball/FlightData.h"

#include "content/TumbixHandlingParams.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace squelbo {
namespace {

// A share of a whole; a whole of nothing is reached by anything.
float ShareOf(float part, float whole) { return whole > 0 ? engine::Clamp01(part / whole) : 1.0f; }

} // namespace

void FlightData::CalculateForClayAndFlick(float clay, float flick, const TumbixHandlingParams& handling,
                                          float startDistance) {
    const float weights = handling.FlyFactor_Clay + handling.FlyFactor_Gouge;
    const float range = handling.FlyDistanceMax - handling.FlyDistanceMin;
    const float clayWeight = weights > 0 ? handling.FlyFactor_Clay / weights : 0.0f;
    const float flickWeight = weights > 0 ? handling.FlyFactor_Gouge / weights : 0.0f;
    // With weights 3 and 1 and distances 10 to 110, full clay earns 85 and a full flick adds the
    // other 25. Without clay the flick is scaled by 10/85, so the ball flies only about 12.9.
    const float clayShare = clayWeight * ShareOf(clay, handling.ClayNeededForMaxFlight);
    const float earned = handling.FlyDistanceMin + range * clayShare;
    const float fullClay = handling.FlyDistanceMin + range * clayWeight;
    const float flickShare = flickWeight * ShareOf(earned * flick, fullClay);
    FlightDistance = handling.FlyDistanceMin + range * engine::Clamp01(clayShare + flickShare);
    TotalTime = handling.FlyTime;
    MaxHeight = handling.FlyHeight;
    StartDistance = startDistance;
}

void FlightData::CalculateForGameOver(const TumbixHandlingParams& handling, float startDistance) {
    FlightDistance = 1;
    TotalTime = handling.FlyTime;
    MaxHeight = handling.FlyHeight;
    StartDistance = startDistance;
}

float FlightData::GetFlightProgressAtTime(float time) const { return Planned() ? time / TotalTime : 1.0f; }

float FlightData::GetHeightATTime(float time) const {
    if (!Planned()) {
        return 0;
    }
    // Runs from 0 to 2 over the flight and is mirrored at 1. At a quarter of the time it is 0.5,
    // giving three quarters of MaxHeight.
    const float u = 2 * time / TotalTime;
    const float rising = u <= 1 ? u : 2 - u;
    const float below = 1 - rising;
    return MaxHeight * (1 - below * below);
}

float FlightData::GetDistAtTime(float time) const {
    return FlightDistance * std::min(GetFlightProgressAtTime(time), 1.0f) + StartDistance;
}

engine::Vector3 FlightData::GetPointAtDistance(float distance) const {
    const float share = FlightDistance > 0 ? (distance - StartDistance) / FlightDistance : 1.0f;
    // Only the forward position is clamped, so a distance past the landing gives a point sinking
    // below the ground there.
    return {0, GetHeightATTime(share * TotalTime), StartDistance + FlightDistance * std::min(share, 1.0f)};
}

} // namespace squelbo
