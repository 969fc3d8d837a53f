// Linked into its own program: the counting allocator replaces the global operator new.
#include "../WalkerHill.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::bench::WalkerHill;

// The 60 walkers' fixed step, turns included, with its heap allocations counted after a warm-up.
void WalkerFixedStep60Allocations(benchmark::State& state) {
    WalkerHill hill;
    const auto work = [&hill] { hill.Step(); };
    squelbo::bench::CountAllocations(state, work, "allocs_per_step");
}
BENCHMARK(WalkerFixedStep60Allocations);

} // namespace
