/*
 * Works out a mould's colours, prices, clay and heart values from its content fields and from the
 * state of the running game. Prices depend on BuildDetails, rascal colours on the hill being
 * played, and heart values on GameModeDatabase. Each of these sources may be absent, and each
 * method then has a fallback.
 */
#include "content/ObstacleDefinition.h"

#include "content/GameModeDatabase.h"
#include "content/ObstacleLookups.h"
#include "content/PlayedHill.h"
#include "foundation/BuildDetails.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <cmath>

namespace squelbo {
namespace {

template <class T>
bool InRange(int index, const std::vector<T>& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Used only in the error text below, where 0 stands for no hill being played.
int CurrentHillId() {
    const PlayedHill* hill = PlayedHill::Instance();
    return hill != nullptr ? hill->ID() : 0;
}

} // namespace

std::string ObstacleDefinition::StatName() const {
    return _statName.empty() ? GetObject().Name() : _statName;
}

HSVColour ObstacleDefinition::GetColour(int colourIndex) const {
    if (Type != ObstacleType::Rascal) {
        // A missing colour is not an error here, unlike for rascals below.
        return InRange(colourIndex, Colours) ? Colours[static_cast<std::size_t>(colourIndex)] : HSVColour::NoShift();
    }
    // Rascals wear the colours of the hill being played, not their own.
    const std::vector<HSVColour>* colours =
        ObstacleLookups::CurrentHillRascalColours ? ObstacleLookups::CurrentHillRascalColours() : nullptr;
    // Also covers an unset lookup function, since the list pointer is then null.
    if (colours != nullptr && InRange(colourIndex, *colours)) {
        return (*colours)[static_cast<std::size_t>(colourIndex)];
    }
    engine::LogError(engine::Format("No rascal colour index {0} found for hill {1}", colourIndex, CurrentHillId()));
    return HSVColour::NoShift();
}

float ObstacleDefinition::CostForColour(int colourIndex) const {
    if (!InRange(colourIndex, ColourCosts)) {
        engine::LogError(engine::Format("No Cost for colour {0} set on {1}", colourIndex, GetObject().Name()));
        return 0;
    }
    const float cost = ColourCosts[static_cast<std::size_t>(colourIndex)];
    const BuildDetails* build = BuildDetails::Instance();
    if (build != nullptr && build->F2PEconomy) {
        return cost;
    }
    // Outside the F2P economy a cost of 15 becomes floor(7.5) = 7.
    return std::floor(cost * 0.5f);
}

float ObstacleDefinition::ClayValueForColour(int colourIndex) const {
    // An empty list means one value for every colour. A list that is merely too short does not
    // fall back: with two entries, index 2 logs an error and gives 0.
    if (ColourClayValues.empty()) {
        return SingleClayValue();
    }
    if (!InRange(colourIndex, ColourClayValues)) {
        engine::LogError(engine::Format("No Clay value for colour {0} set on {1}", colourIndex, GetObject().Name()));
        return 0;
    }
    return ColourClayValues[static_cast<std::size_t>(colourIndex)];
}

int ObstacleDefinition::HeartValue() const {
    const GameModeDatabase* modes = GameModeDatabase::Instance();
    // Without the database a monster is worth one heart.
    return modes != nullptr ? modes->MonsterLove.HeartsForHillOrder(HillOrder) : 1;
}

float ObstacleDefinition::InvulnerableTimePerHeart() const {
    const GameModeDatabase* modes = GameModeDatabase::Instance();
    return modes != nullptr ? modes->MonsterLove.InvulnerableTimeForHillOrder(HillOrder) : 1.0f;
}

} // namespace squelbo
