#pragma once

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace squelbo::bench {

// Runs `work` once to warm it up, then once an iteration with its heap allocations counted,
// reported as the average per iteration under `counter`.
template <class Work>
void CountAllocations(benchmark::State& state, Work&& work, const char* counter = "allocs_per_frame") {
    work();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const squelbo::test::AllocationCounter counting;
        work();
        allocations += counting.Count();
    }
    state.counters[counter] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace squelbo::bench
