#include "UiAnimations.h"

#include <benchmark/benchmark.h>

namespace {

// 100 frame-list animations, each showing a new atlas sprite this frame.
void BM_UiFrameListAnimations100(benchmark::State& state) {
    squelbo::bench::UiAnimations animations;
    for (auto _ : state) {
        animations.Step();
        benchmark::DoNotOptimize(animations.FirstSpriteName().data());
    }
}
BENCHMARK(BM_UiFrameListAnimations100)->Unit(benchmark::kMicrosecond);

} // namespace
