#pragma once

#include "content/ClayData.h"

#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace squelbo {

// Clay amounts by colour; the record at position i has colour i. Colours outside the list are
// refused with a warning rather than indexed.
class ClayCollection {
public:
    ClayCollection() = default;
    explicit ClayCollection(int numColours);

    // 0 when no record has the colour.
    float Amount(int colour) const;
    float TotalAmount() const;
    void AddSingleColour(int colour, float amount);
    void AddSingleColour(const ClayData& clay) { AddSingleColour(clay.ColourIndex, clay.Amount); }
    void AddCollection(const ClayCollection& other);

    // A price below 0 or not finite (broken content) is never covered.
    static bool IsPrice(float amount) { return std::isfinite(amount) && amount >= 0; }
    bool CanSubtract(int colour, float amount) const { return IsPrice(amount) && amount <= Amount(colour); }
    bool CanSubtract(const ClayData& clay) const { return CanSubtract(clay.ColourIndex, clay.Amount); }
    bool CanSubtract(const ClayCollection& price) const;
    // Clamps at 0: what a bounce costs the ball. A price that is no price is refused with an
    // error, so it never adds clay nor leaves the amount not a number.
    void Subtract(int colour, float amount);
    // No clamp: callers test CanSubtract first, and a shortfall stays visible as a negative amount.
    void Subtract(const ClayData& clay);
    void Subtract(const ClayCollection& price);

    void ClearColour(int colour);
    // Every colour back to its position, every amount to 0.
    void Clear();
    // "(0:5)(1:0)(2:0)"
    std::string ToString() const;

    nlohmann::json GetHash() const;
    // Keeps the current number of colours: missing entries read as 0, entries beyond it are dropped.
    void Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding);

    std::vector<ClayData> AllClayColours;

private:
    // None, after a warning, for a colour outside the list.
    ClayData* RecordFor(int colour);
};

} // namespace squelbo
