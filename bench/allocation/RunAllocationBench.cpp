// Linked into its own program: the counting allocator replaces the global operator new, which
// the other benchmarks should not pay for.
#include "../ShippedRun.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

// The whole rolling frame again, with its heap allocations counted.
void RunFrameRollingHill1Allocations(benchmark::State& state) {
    std::size_t allocations = 0;
    squelbo::bench::TimeRollingFrames(state, [&allocations](auto&& runFrame) {
        const squelbo::test::AllocationCounter counter;
        runFrame();
        allocations += counter.Count();
    });
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RunFrameRollingHill1Allocations);

} // namespace
