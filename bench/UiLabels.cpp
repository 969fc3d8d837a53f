#include "UiLabelsScreen.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::bench::UiLabelsScreen;

// Ten counters' frame while their values stand still, as most frames of a run are.
void UiStatLabels10Still(benchmark::State& state) {
    UiLabelsScreen screen;
    for (auto _ : state) {
        screen.FrameOfLabels();
    }
    benchmark::DoNotOptimize(screen.Labels().front()->Label()->Text.data());
}
BENCHMARK(UiStatLabels10Still)->Unit(benchmark::kMicrosecond);

// The worst frame: every counter's value changed, so every text is formatted and written again.
void UiStatLabels10Changing(benchmark::State& state) {
    UiLabelsScreen screen;
    int value = 1000;
    for (auto _ : state) {
        screen.SetValues(++value);
        screen.FrameOfLabels();
    }
    benchmark::DoNotOptimize(screen.Labels().front()->Label()->Text.data());
}
BENCHMARK(UiStatLabels10Changing)->Unit(benchmark::kMicrosecond);

void UiSpeedoNeedle(benchmark::State& state) {
    UiLabelsScreen screen;
    float speed = 0;
    for (auto _ : state) {
        speed = speed > 30 ? -2.0f : speed + 0.25f;
        screen.Ball().SetVelocity({0, 0, speed});
        screen.Speedo().OnFrame();
    }
    benchmark::DoNotOptimize(speed);
}
BENCHMARK(UiSpeedoNeedle);

} // namespace
