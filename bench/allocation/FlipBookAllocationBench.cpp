// Linked into its own program: the counting allocator replaces the global operator new.
#include "../FlipBookSprites.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

// The 200 sprites' frame, with its heap allocations counted after a warm-up.
void FlipBook200SpritesAllocations(benchmark::State& state) {
    squelbo::bench::FlipBookSprites sprites;
    sprites.Frame();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const squelbo::test::AllocationCounter counter;
        sprites.Frame();
        allocations += counter.Count();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FlipBook200SpritesAllocations);

} // namespace
