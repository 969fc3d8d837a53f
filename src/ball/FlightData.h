#pragma once

namespace squelbo {

// The ball's flight plan: where it leaves the hill and how far it flies. Empty (all 0) until
// the final moments plan it.
class FlightData {
public:
    float LandDistance() const { return StartDistance + FlightDistance; }
    float DistanceToFly() const { return FlightDistance; }

    float FlightDistance = 0;
    float TotalTime = 0;
    float MaxHeight = 0;
    float StartDistance = 0;
};

} // namespace squelbo
