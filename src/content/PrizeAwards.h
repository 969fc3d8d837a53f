#pragma once

#include <functional>

namespace squelbo {

// What generating a prize reads from the hills, set by the hill database once it has loaded;
// unset, generated prizes need no upgrade level. Cleared between tests.
struct PrizeAwards {
    static inline std::function<int(int hillID)> MaxUpgradeLevel;

    static void Clear();
};

} // namespace squelbo
