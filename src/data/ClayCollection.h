#pragma once

#include "data/ClayData.h"

#include <vector>

namespace squelbo {

// Clay amounts by colour; the record at position i has colour i.
class ClayCollection {
public:
    ClayCollection() = default;
    explicit ClayCollection(int numColours);

    // 0 when no record has the colour.
    float Amount(int colour) const;
    float TotalAmount() const;
    void AddSingleColour(int colour, float amount);
    void AddSingleColour(const ClayData& clay) { AddSingleColour(clay._ColourIndex, clay._Amount); }
    // Every colour back to its position, every amount to 0.
    void Clear();

    std::vector<ClayData> AllClayColours;
};

} // namespace squelbo
