#include "support/AllocationCounter.h"

#include "content/GameStats.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// A run's squashes and bounces, over more names than the statistics were sized for, some too
// long for a string's own room, in another order each run.
void PlayRun(GameStats& stats, const std::vector<std::string>& names, std::size_t shift) {
    for (std::size_t i = 0; i < 3 * names.size(); ++i) {
        const std::string& name = names[(i * 7 + shift) % names.size()];
        stats.ObstacleSquashed(name, static_cast<int>(i % 4) - 1, i % 2 == 0, i % 3 == 0);
        stats.ObstacleBounced(names[(i + shift) % names.size()]);
        stats.ObstacleBounced("Gutter");
    }
    stats.SetMetersFlown(120);
}

// After the first run a reset keeps the lists' room, so later runs allocate nothing.
TEST(StatsAllocationTest, RunsAfterTheFirstDoNotAllocate) {
    const std::vector<std::string> names{"Creature1A", "Rascal1", "Native1", "Trap1", "LittleChap",
                                         "AMonsterWithAVeryLongStatisticsName", "AnotherMonsterNamedAtGreatLength"};
    GameStats stats(4);
    PlayRun(stats, names, 0);
    stats.Clear();

    std::size_t allocations = 0;
    std::string stacks;
    {
        const test::AllocationCounter counter;
        for (std::size_t run = 1; run < 4; ++run) {
            PlayRun(stats, names, run);
            stats.Clear();
        }
        allocations = counter.Count();
        stacks = counter.Stacks();
    }
    EXPECT_EQ(allocations, 0u) << stacks;
}

} // namespace
} // namespace squelbo
