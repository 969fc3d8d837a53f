// Linked into its own program: the counting allocator replaces the global operator new.
#include "../UiAnimations.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

// The 100 frame-list animations' frame, with their heap allocations counted after a warm-up
// that has shown every frame name once.
void UiFrameListAnimations100Allocations(benchmark::State& state) {
    squelbo::bench::UiAnimations animations;
    for (int frame = 0; frame < 7; ++frame) {
        animations.Step();
    }
    squelbo::bench::CountAllocations(state, [&animations] { animations.Step(); });
}
BENCHMARK(UiFrameListAnimations100Allocations);

} // namespace
