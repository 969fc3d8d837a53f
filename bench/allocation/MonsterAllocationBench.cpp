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

// The same with the full looks: flip-books, frames and hues written into material copies,
// markers kept; every property was written at pool time, so a frame allocates nothing.
void MonsterLooksStepAndFrame64Allocations(benchmark::State& state) {
    MonsterHill hill(MonsterHill::Looks::Full);
    squelbo::bench::CountAllocations(state, [&hill] { hill.RunFrames(1); });
}
BENCHMARK(MonsterLooksStepAndFrame64Allocations);

} // namespace
