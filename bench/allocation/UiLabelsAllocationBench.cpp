// Linked into its own program: the counting allocator replaces the global operator new.
#include "../UiLabelsScreen.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

using squelbo::bench::CountAllocations;
using squelbo::bench::UiLabelsScreen;

// Ten counters whose values stand still: nothing is formatted or written, nothing allocated.
void UiStatLabels10StillAllocations(benchmark::State& state) {
    UiLabelsScreen screen;
    CountAllocations(state, [&screen] { screen.FrameOfLabels(); });
}
BENCHMARK(UiStatLabels10StillAllocations);

// For the record: what a frame in which every value changed costs.
void UiStatLabels10ChangingAllocations(benchmark::State& state) {
    UiLabelsScreen screen;
    int value = 1000;
    CountAllocations(state, [&screen, &value] {
        screen.SetValues(++value);
        screen.FrameOfLabels();
    });
}
BENCHMARK(UiStatLabels10ChangingAllocations);

void UiSpeedoNeedleAllocations(benchmark::State& state) {
    UiLabelsScreen screen;
    float speed = 0;
    CountAllocations(state, [&screen, &speed] {
        speed = speed > 30 ? -2.0f : speed + 0.25f;
        screen.Ball().SetVelocity({0, 0, speed});
        screen.Speedo().OnFrame();
    });
}
BENCHMARK(UiSpeedoNeedleAllocations);

} // namespace
