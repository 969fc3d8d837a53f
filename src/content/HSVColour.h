#pragma once

namespace squelbo {

// A recolouring for the hue-shifting shader: hue rotation in degrees and two factors.
struct HSVColour {
    float _Hue = 0;
    float _Saturation = 1;
    float _Value = 1;

    float Hue() const { return _Hue; }
    float Saturation() const { return _Saturation; }
    float Value() const { return _Value; }

    bool operator==(const HSVColour&) const = default;

    static constexpr HSVColour NoShift() { return {}; }
};

} // namespace squelbo
