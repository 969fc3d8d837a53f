#pragma once

#include <map>
#include <string>

namespace squelbo {

// What the current run has done so far, as the quests read it. Rows: a squash row of one
// monster breaks on a squash of any other; a bounce row breaks on any squash or a bounce off
// another monster; a colour row breaks on a squash of another colour or of an uncoloured monster.
class GameStats {
public:
    static constexpr int NoColour = -1;

    void RecordSquash(const std::string& name, int colour);
    void RecordBounce(const std::string& name);

    int TotalSquashed() const { return _totalSquashed; }
    int TotalBounced() const { return _totalBounced; }
    int TotalSquashedByName(const std::string& name) const { return Read(_squashedByName, name); }
    int CurrentSquashRow(const std::string& name) const { return _squashRowName == name ? _squashRow : 0; }
    int LongestRowSquashed(const std::string& name) const { return Read(_longestSquashRow, name); }
    int CurrentBounceRow(const std::string& name) const { return _bounceRowName == name ? _bounceRow : 0; }
    int LongestRowBounced(const std::string& name) const { return Read(_longestBounceRow, name); }
    int TotalColour(int colour) const { return Read(_squashedByColour, colour); }
    int CurrentRow(int colour) const { return _colourRowColour == colour ? _colourRow : 0; }
    int LongestColourRow(int colour) const { return Read(_longestColourRow, colour); }

    float MetersFlown = 0;
    int SquashedWithFlame = 0;
    int SquashedWithShrink = 0;
    int PowerUpsCollected = 0;

private:
    template <class K>
    static int Read(const std::map<K, int>& counts, const K& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }

    int _totalSquashed = 0;
    int _totalBounced = 0;
    std::map<std::string, int> _squashedByName;
    std::map<std::string, int> _longestSquashRow;
    std::map<std::string, int> _longestBounceRow;
    std::map<int, int> _squashedByColour;
    std::map<int, int> _longestColourRow;
    std::string _squashRowName;
    int _squashRow = 0;
    std::string _bounceRowName;
    int _bounceRow = 0;
    int _colourRowColour = NoColour;
    int _colourRow = 0;
};

} // namespace squelbo
