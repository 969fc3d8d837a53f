#pragma once

namespace squelbo {

// The saved progress of one hill. Other code names the fields without the underscore
// (NumPlays for _NumPlays).
class HillData {
public:
    HillData() = default;
    explicit HillData(int id) : _ID(id) {}

    int ID() const { return _ID; }
    int NumPlays() const { return _NumPlays; }

    int _ID = 0;
    int _UpgradeLevel = 0;
    float _BestTime = 0;
    float _BestScore = 0;
    int _PowerPlaysRemaining = 0;
    int _NumPlays = 0;
    int _CurrentQuestIndex = 0;
};

} // namespace squelbo
