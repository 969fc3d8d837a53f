#include "SpawnRowHill.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::bench::SpawnRowHill;

// Each iteration lays one row of 3 (cast pick, pool pick, colour, spawn, registration); the
// row is unspawned outside the timing.
void SpawnRowOfThree(benchmark::State& state) {
    SpawnRowHill hill;
    hill.LayRow();
    if (!hill.RowLaid()) {
        state.SkipWithError("the row did not spawn 3 monsters (no pools?)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        hill.Clear();
        state.ResumeTiming();
        hill.LayRow();
        benchmark::DoNotOptimize(hill.Pools().Spawned().data());
    }
    if (!hill.RowLaid()) {
        state.SkipWithError("a row did not spawn 3 monsters");
    }
}
BENCHMARK(SpawnRowOfThree);

} // namespace
