#include "MonsterHill.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::bench::MonsterHill;

// Times one pass of `work` over 64 Active monsters.
template <void (squelbo::ObstacleMould::*Work)()>
void TimeMonsterWork(benchmark::State& state) {
    MonsterHill hill;
    if (!hill.Ready()) {
        state.SkipWithError("the monsters are not all Active");
        return;
    }
    for (auto _ : state) {
        for (squelbo::ObstacleMould* mould : hill.Monsters()) {
            (mould->*Work)();
        }
    }
}

// One fixed step of 64 Active monsters: movement seam, contact test and hit dispatch, nothing
// touching.
void MonsterFixedStep64(benchmark::State& state) { TimeMonsterWork<&squelbo::ObstacleMould::OnFixedStep>(state); }
BENCHMARK(MonsterFixedStep64);

// One frame of their work: removal, shrink and squashability tests, visibility.
void MonsterFrame64(benchmark::State& state) { TimeMonsterWork<&squelbo::ObstacleMould::OnFrame>(state); }
BENCHMARK(MonsterFrame64);

// Remove from the middle of a 64-entry registry, then add back at the end to keep it full.
void MonsterRegistryRemoveAndAdd64(benchmark::State& state) {
    MonsterHill hill;
    for (auto _ : state) {
        squelbo::ObstacleMould& mould = *hill.Hill().Spawned()[MonsterHill::Count / 2].Get();
        hill.Hill().Remove(mould);
        hill.Hill().Add(mould);
    }
}
BENCHMARK(MonsterRegistryRemoveAndAdd64);

} // namespace
