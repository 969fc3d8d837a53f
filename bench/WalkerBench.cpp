#include "WalkerHill.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::bench::WalkerHill;

// One fixed step of 60 walkers: heading changes when due, the step and the hill's edges.
void WalkerFixedStep60(benchmark::State& state) {
    WalkerHill hill;
    if (!hill.Ready()) {
        state.SkipWithError("the monsters are not all Active");
        return;
    }
    for (auto _ : state) {
        hill.Step();
    }
}
BENCHMARK(WalkerFixedStep60);

} // namespace
