// Linked into its own program: the counting allocator replaces the global operator new.
#include "../MonsterHill.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

using squelbo::bench::MonsterHill;

// The 64 monsters' fixed step and frame, with their heap allocations counted after a warm-up.
void MonsterStepAndFrame64Allocations(benchmark::State& state) {
    MonsterHill hill;
    const auto work = [&hill] {
        for (squelbo::ObstacleMould* mould : hill.Monsters()) {
            mould->OnFixedStep();
        }
        for (squelbo::ObstacleMould* mould : hill.Monsters()) {
            mould->OnFrame();
        }
    };
    squelbo::bench::CountAllocations(state, work);
}
BENCHMARK(MonsterStepAndFrame64Allocations);

} // namespace
