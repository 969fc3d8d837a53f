#pragma once

#include "engine/math/Vector3.h"

namespace squelbo {

// A straight incline: its angle and length, and the surface normal and gravity it implies.
struct Slope {
    Slope(float degrees, float length) : Degrees(degrees), Length(length) {}

    // Reads the physics gravity, so call it again after gravity changes.
    void Initialise();

    float Degrees;
    float Length;
    engine::Vector3 Normal;
    engine::Vector3 Gravity;
};

} // namespace squelbo
