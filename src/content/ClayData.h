#pragma once

namespace squelbo {

// An amount of clay of one colour.
class ClayData {
public:
    ClayData() = default;
    ClayData(int colourIndex, float amount) : ColourIndex(colourIndex), Amount(amount) {}

    ClayData Clone() const { return *this; }

    int ColourIndex = 0;
    float Amount = 0;
};

} // namespace squelbo
