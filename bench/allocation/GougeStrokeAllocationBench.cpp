#include "../GougeStrokes.h"
#include "../ShippedRun.h"

#include "AllocationCounter.h"

#include "ball/Tumbix.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

namespace {

// The heap allocations of one whole stroke, touch-down to lift: 5 m down the hill over 20
// frames, which makes the gouge, its capsules and their components. The frames in between
// allocate nothing (tests/allocation's gouge test checks that).
void GougeStrokeAllocations(benchmark::State& state) {
    auto run = std::make_unique<squelbo::bench::RunFromBoot>();
    std::size_t allocations = 0;
    for (auto _ : state) {
        if (squelbo::Tumbix::Position().z > 80) {
            state.PauseTiming();
            // The old run goes first: two engines at once share the one current world.
            run.reset();
            run = std::make_unique<squelbo::bench::RunFromBoot>();
            state.ResumeTiming();
        }
        if (!run->Ready()) {
            state.SkipWithError("the run did not start rolling");
            break;
        }
        squelbo::bench::GougeStrokes strokes(*run);
        const squelbo::test::AllocationCounter counter;
        strokes.Stroke(0, -1, 5, 20, true);
        allocations += counter.Count();
    }
    state.counters["allocs_per_stroke"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GougeStrokeAllocations)->Unit(benchmark::kMillisecond);

} // namespace
