// Linked into its own program: the counting allocator replaces the global operator new.
#include "../UiAnimations.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

// The 100 frame-list animations' frame, with their heap allocations counted after a warm-up
// that has shown every frame name once.
void UiFrameListAnimations100Allocations(benchmark::State& state) {
    squelbo::bench::UiAnimations animations;
    for (int frame = 0; frame < 8; ++frame) {
        animations.Step();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const squelbo::test::AllocationCounter counter;
        animations.Step();
        allocations += counter.Count();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(UiFrameListAnimations100Allocations);

} // namespace
