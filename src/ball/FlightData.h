#pragma once

#include "engine/math/Vector3.h"

namespace squelbo {

struct TumbixHandlingParams;

// The ball's flight plan: where it leaves the hill, how far and how high it flies and for how
// long. Empty (all 0) until the final moments plan it; an empty plan has no time to fly.
class FlightData {
public:
    // The clay earns most of the distance; the flick's share counts in proportion to what the
    // clay has earned, so a full flick with no clay adds only a little.
    void CalculateForClayAndFlick(float clay, float flick, const TumbixHandlingParams& handling, float startDistance);
    void CalculateForGameOver(const TumbixHandlingParams& handling, float startDistance);

    float LandDistance() const { return StartDistance + FlightDistance; }
    float DistanceToFly() const { return FlightDistance; }
    bool Planned() const { return TotalTime > 0; }

    // Share of the flight time gone; 1 for a plan without time.
    float GetFlightProgressAtTime(float time) const;
    // A parabola: 0 at the start, MaxHeight halfway, 0 at TotalTime and falling below 0 after.
    float GetHeightATTime(float time) const;
    float GetDistAtTime(float time) const;
    engine::Vector3 GetPointAtDistance(float distance) const;

    float FlightDistance = 0;
    float TotalTime = 0;
    float MaxHeight = 0;
    float StartDistance = 0;
};

} // namespace squelbo
