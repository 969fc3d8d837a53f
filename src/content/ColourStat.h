/*
 * Ties a running count to one colour index; Add and SetCount do not check the colour, which is
 * what Is tests.
 */
#pragma once

namespace squelbo {

// A count kept against a monster colour's index.
class ColourStat {
public:
    // Below every list position, so a default stat matches no real colour.
    static constexpr int NoColour = -1;

    ColourStat() = default;
    explicit ColourStat(int colourIndex) : ColourIndex(colourIndex) {}

    void Reset(int colourIndex) {
        ColourIndex = colourIndex;
        Count = 0;
    }
    bool Is(int colourIndex) const { return ColourIndex == colourIndex; }
    void Add(int count) { Count += count; }
    void SetCount(int count) { Count = count; }

    int ColourIndex = NoColour;
    int Count = 0;
};

} // namespace squelbo
