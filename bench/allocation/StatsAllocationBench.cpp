// Linked into its own program: the counting allocator replaces the global operator new, which
// the other benchmarks should not pay for.
#include "CountAllocations.h"

#include "content/GameStats.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace {

const std::array<std::string, 12> HillNames{"Creature1A", "Creature1B", "Creature1C", "Creature1D",
                                            "Creature1E", "LittleChap", "Rascal1",    "LoveBug",
                                            "Trap1",      "Native1",    "PowerPlay",  "Gutter"};

// One run's squashes and bounces over hill 1's names, then the reset; the first run is the
// warm-up, so the count is that of every later run.
void GameStatsRunAllocations(benchmark::State& state) {
    squelbo::GameStats stats(44);
    squelbo::bench::CountAllocations(
        state,
        [&stats] {
            for (std::size_t i = 0; i < 100; ++i) {
                stats.ObstacleSquashed(HillNames[(i * 5) % HillNames.size()], static_cast<int>(i % 4) - 1);
                stats.ObstacleBounced(HillNames[(i * 3) % HillNames.size()]);
            }
            stats.Clear();
        },
        "allocs_per_run");
}
BENCHMARK(GameStatsRunAllocations);

} // namespace
