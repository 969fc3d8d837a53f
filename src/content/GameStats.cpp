#include "content/GameStats.h"

#include <algorithm>

namespace squelbo {
namespace {

template <class K>
void Extend(K& rowKey, int& row, const K& key) {
    row = rowKey == key ? row + 1 : 1;
    rowKey = key;
}

template <class K>
void KeepLongest(std::map<K, int>& longest, const K& key, int row) {
    int& best = longest[key];
    best = std::max(best, row);
}

} // namespace

void GameStats::RecordSquash(const std::string& name, int colour) {
    ++_totalSquashed;
    ++_squashedByName[name];
    Extend(_squashRowName, _squashRow, name);
    KeepLongest(_longestSquashRow, name, _squashRow);

    _bounceRowName.clear();
    _bounceRow = 0;

    if (colour == NoColour) {
        _colourRowColour = NoColour;
        _colourRow = 0;
        return;
    }
    ++_squashedByColour[colour];
    Extend(_colourRowColour, _colourRow, colour);
    KeepLongest(_longestColourRow, colour, _colourRow);
}

void GameStats::RecordBounce(const std::string& name) {
    ++_totalBounced;
    Extend(_bounceRowName, _bounceRow, name);
    KeepLongest(_longestBounceRow, name, _bounceRow);
}

} // namespace squelbo
