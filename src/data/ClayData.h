#pragma once

namespace squelbo {

// An amount of clay of one colour.
class ClayData {
public:
    ClayData() = default;
    ClayData(int colourIndex, float amount) : _ColourIndex(colourIndex), _Amount(amount) {}

    ClayData Clone() const { return *this; }

    int _ColourIndex = 0;
    float _Amount = 0;
};

} // namespace squelbo
