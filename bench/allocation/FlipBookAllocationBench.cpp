// Linked into its own program: the counting allocator replaces the global operator new.
#include "../FlipBookSprites.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

// The 200 sprites' frame, with its heap allocations counted after a warm-up.
void FlipBook200SpritesAllocations(benchmark::State& state) {
    squelbo::bench::FlipBookSprites sprites;
    squelbo::bench::CountAllocations(state, [&sprites] { sprites.Frame(); });
}
BENCHMARK(FlipBook200SpritesAllocations);

} // namespace
