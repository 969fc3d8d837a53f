/*
 * Keeps one amount per colour and finds it by the colour stored in the record, not by position.
 * The constructor and Clear both number the records by position from 0.
 */
#include "data/ClayCollection.h"

namespace squelbo {

ClayCollection::ClayCollection(int numColours) {
    for (int colour = 0; colour < numColours; ++colour) {
        AllClayColours.emplace_back(colour, 0.0f);
    }
}

float ClayCollection::Amount(int colour) const {
    for (const ClayData& clay : AllClayColours) {
        if (clay._ColourIndex == colour) {
            return clay._Amount;
        }
    }
    return 0;
}

float ClayCollection::TotalAmount() const {
    float total = 0;
    for (const ClayData& clay : AllClayColours) {
        total += clay._Amount;
    }
    return total;
}

// An amount for a colour without a record is dropped; no record is added for it.
void ClayCollection::AddSingleColour(int colour, float amount) {
    for (ClayData& clay : AllClayColours) {
        if (clay._ColourIndex == colour) {
            clay._Amount += amount;
            return;
        }
    }
}

void ClayCollection::Clear() {
    for (std::size_t position = 0; position < AllClayColours.size(); ++position) {
        AllClayColours[position] = ClayData(static_cast<int>(position), 0.0f);
    }
}

} // namespace squelbo
