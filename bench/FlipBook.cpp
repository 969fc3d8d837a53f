#include "FlipBookSprites.h"

#include <benchmark/benchmark.h>

namespace {

// 200 flip-book sprites advancing one 60 Hz frame and writing their materials.
void BM_FlipBook200Sprites(benchmark::State& state) {
    squelbo::bench::FlipBookSprites sprites;
    for (auto _ : state) {
        sprites.Frame();
    }
}
BENCHMARK(BM_FlipBook200Sprites)->Unit(benchmark::kMicrosecond);

} // namespace
