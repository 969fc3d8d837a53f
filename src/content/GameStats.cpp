/*
 * Counts what a run has done. Each squash or bounce goes into a total by name and into a current
 * row, and ExtendRow carries the row's length over to the longest-row table as it grows. Coloured
 * squashes feed a second pair of tables keyed by colour.
 */
#include "content/GameStats.h"

#include <algorithm>

namespace squelbo {
namespace {

// Extends the current row when it has this key, else starts it again at 1; the key's longest
// row keeps the larger of the two.
template <class Stat, class Key>
void ExtendRow(Stat& current, StatTable<Stat, Key>& longest, Key key) {
    if (current.Count > 0 && current.Is(key)) {
        current.Add(1);
    } else {
        current.Reset(key);
        // Squashing A, A, B, A takes the current count through 1, 2, 1, 1, while A's longest row
        // stays at 2.
        current.SetCount(1);
    }
    Stat& best = longest.FindOrAdd(key);
    best.SetCount(std::max(best.Count, current.Count));
}

} // namespace

GameStats::GameStats(std::size_t names) {
    _squashedTotal.Reserve(names);
    _squashedInARow.Reserve(names);
    _bouncedTotal.Reserve(names);
    _bouncedInARow.Reserve(names);
    _coloursTotal.Reserve(ColourCount);
    _coloursInARow.Reserve(ColourCount);
}

void GameStats::ObstacleSquashed(std::string_view name, int colour, bool withFlame, bool withShrink) {
    AddToSquashedTotal(name);
    AddToSquashedInARow(name);
    // An uncoloured monster ends the colour row and is left out of the colour totals.
    if (colour == NoColour) {
        _currentColourRow.Reset(NoColour);
    } else {
        AddToColoursTotal(colour);
        AddToColoursInARow(colour);
    }
    SquashedWithFlame += withFlame ? 1 : 0;
    SquashedWithShrink += withShrink ? 1 : 0;
    _currentBounceRow.Reset({});
}

// A bounce leaves the squash and colour rows alone, so squash, bounce, squash of one monster is
// still a squash row of 2.
void GameStats::ObstacleBounced(std::string_view name) {
    AddToBouncedTotal(name);
    AddToBouncedInARow(name);
}

void GameStats::AddToSquashedInARow(std::string_view name) { ExtendRow(_currentSquashRow, _squashedInARow, name); }

void GameStats::AddToBouncedInARow(std::string_view name) { ExtendRow(_currentBounceRow, _bouncedInARow, name); }

void GameStats::AddToColoursInARow(int colour) { ExtendRow(_currentColourRow, _coloursInARow, colour); }

void GameStats::Clear() {
    _squashedTotal.Clear();
    _squashedInARow.Clear();
    _bouncedTotal.Clear();
    _bouncedInARow.Clear();
    _coloursTotal.Clear();
    _coloursInARow.Clear();
    // The current rows have to go with the tables, or the first squash of the next run could
    // extend a row from the last one.
    _currentSquashRow.Reset({});
    _currentBounceRow.Reset({});
    _currentColourRow.Reset(NoColour);
    MetersFlown = 0;
    PowerUpsCollected = 0;
    SquashedWithShrink = 0;
    SquashedWithFlame = 0;
}

} // namespace squelbo
