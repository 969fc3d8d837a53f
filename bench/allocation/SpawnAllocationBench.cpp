// Linked into its own program: the counting allocator replaces the global operator new.
#include "../SpawnRowHill.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

using squelbo::bench::SpawnRowHill;

// A row of 3 from warm pools, with its heap allocations counted; the unspawn between rows is
// not counted.
void SpawnRowOfThreeAllocations(benchmark::State& state) {
    SpawnRowHill hill;
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        hill.LayRow();
        hill.Clear();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        {
            const squelbo::test::AllocationCounter counter;
            hill.LayRow();
            allocations += counter.Count();
        }
        hill.Clear();
    }
    state.counters["allocs_per_row"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SpawnRowOfThreeAllocations);

} // namespace
