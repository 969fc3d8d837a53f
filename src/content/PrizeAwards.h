#pragma once

#include <functional>
#include <string>

namespace squelbo {

// What awarding a prize changes in the saved progress and what generating one reads from the
// hills, reached through hooks until the cast records, the power-play purchase, the progress
// flags and the hill database exist. Unset hooks award nothing; all are cleared between tests.
struct PrizeAwards {
    // True when any cast of the mould changed from locked to unlocked on the current hill.
    static inline std::function<bool(const std::string& mouldName)> UnlockCastsForMould;
    static inline std::function<void(int hillID, int packIndex, bool forFree)> PurchasePowerplays;
    // True when the prize machine was locked.
    static inline std::function<bool()> UnlockQuib;
    static inline std::function<int(int hillID)> MaxUpgradeLevel;

    static void Clear();
};

} // namespace squelbo
