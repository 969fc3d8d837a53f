#pragma once

#include "content/ColourStat.h"
#include "content/ObstacleStat.h"
#include "content/StatTable.h"

#include <cstddef>
#include <string_view>

namespace squelbo {

// What the current run has done so far, as the quests read it. Rows: a squash row of one
// monster breaks on a squash of any other; a bounce row breaks on any squash or a bounce off
// another monster; a colour row breaks on a squash of another colour or of an uncoloured monster.
class GameStats {
public:
    static constexpr int NoColour = ColourStat::NoColour;
    static constexpr std::size_t ColourCount = 3;

    // Room for `names` statistics names in each list; more still count, by growing the list.
    explicit GameStats(std::size_t names = 0);

    void ObstacleSquashed(std::string_view name, int colour, bool withFlame = false, bool withShrink = false);
    void ObstacleBounced(std::string_view name);
    // Back to a run that has done nothing, keeping the lists' storage.
    void Clear();

    // The single steps a squash and a bounce are made of.
    void AddToSquashedTotal(std::string_view name) { _squashedTotal.FindOrAdd(name).Add(1); }
    void AddToSquashedInARow(std::string_view name);
    void AddToBouncedTotal(std::string_view name) { _bouncedTotal.FindOrAdd(name).Add(1); }
    void AddToBouncedInARow(std::string_view name);
    void AddToColoursTotal(int colour) { _coloursTotal.FindOrAdd(colour).Add(1); }
    void AddToColoursInARow(int colour);
    void SetMetersFlown(int meters) { MetersFlown += meters; }

    int TotalSquashed() const { return _squashedTotal.Sum(); }
    int TotalBounced() const { return _bouncedTotal.Sum(); }
    int TotalSquashedByName(std::string_view name) const { return _squashedTotal.Count(name); }
    int TotalBouncedByName(std::string_view name) const { return _bouncedTotal.Count(name); }
    int LongestRowSquashed(std::string_view name) const { return _squashedInARow.Count(name); }
    int LongestRowBounced(std::string_view name) const { return _bouncedInARow.Count(name); }
    int TotalColour(int colour) const { return _coloursTotal.Count(colour); }
    int LongestColourRow(int colour) const { return _coloursInARow.Count(colour); }
    int CurrentRow(int colour) const { return _currentColourRow.Is(colour) ? _currentColourRow.Count : 0; }
    int CurrentSquashRow(std::string_view name) const { return CurrentCount(_currentSquashRow, name); }
    int CurrentBounceRow(std::string_view name) const { return CurrentCount(_currentBounceRow, name); }

    int MetersFlown = 0;
    int PowerUpsCollected = 0;
    int SquashedWithShrink = 0;
    int SquashedWithFlame = 0;

private:
    // An ended row has no name, and no monster's name is empty.
    static int CurrentCount(const ObstacleStat& row, std::string_view name) {
        return row.Count > 0 && row.Is(name) ? row.Count : 0;
    }

    StatTable<ObstacleStat, std::string_view> _squashedTotal;
    StatTable<ObstacleStat, std::string_view> _squashedInARow;
    ObstacleStat _currentSquashRow;
    StatTable<ObstacleStat, std::string_view> _bouncedTotal;
    StatTable<ObstacleStat, std::string_view> _bouncedInARow;
    ObstacleStat _currentBounceRow;
    StatTable<ColourStat, int> _coloursTotal;
    StatTable<ColourStat, int> _coloursInARow;
    ColourStat _currentColourRow;
};

} // namespace squelbo
