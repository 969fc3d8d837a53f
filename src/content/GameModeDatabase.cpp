/*
 * Looks up per-hill MonsterLove values by a hill order counted from 1, publishes the database
 * component in a shared slot from OnCreate until OnDestroy, and turns a mode number into its name.
 * Input outside a table gets a fallback instead of failing: 1 from the number tables, an empty
 * string from the names.
 */
#include "content/GameModeDatabase.h"

namespace squelbo {

int MonsterLoveDatabase::HeartsForHillOrder(int hillOrder) const {
    if (hillOrder < 1 || hillOrder > static_cast<int>(HeartsPerHillOrder.size())) {
        return 1;
    }
    // Order 6 reads index 5, which is 10 hearts with the default table.
    return HeartsPerHillOrder[hillOrder - 1];
}

float MonsterLoveDatabase::InvulnerableTimeForHillOrder(int hillOrder) const {
    if (hillOrder < 1 || hillOrder > static_cast<int>(InvulnerableTimePerHillOrder.size())) {
        return 1.0f;
    }
    return InvulnerableTimePerHillOrder[hillOrder - 1];
}

void GameModeDatabase::OnCreate() {
    _instance.Register(*this);
}

void GameModeDatabase::OnDestroy() { _instance.Clear(*this); }

const std::string& GameModeTypeNames::GetName(GameModeType mode) { return GetName(static_cast<int>(mode)); }

const std::string& GameModeTypeNames::GetName(int mode) {
    static const std::array<std::string, 2> names{"Quest", "MonsterLove"};
    // NumModes is 2, so it also gets the empty name.
    if (mode < 0 || mode >= static_cast<int>(names.size())) {
        static const std::string none;
        return none;
    }
    return names[mode];
}

} // namespace squelbo
