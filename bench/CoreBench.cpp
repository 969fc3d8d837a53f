#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component {
public:
    int Frames = 0;
    int Steps = 0;
    void OnFrame() override { ++Frames; }
    void OnFixedStep() override { ++Steps; }
};

// One headless frame over 10,000 components, each called once per frame and once per fixed
// step (delta = step): reports the time per callback call.
void FrameDispatch(benchmark::State& state) {
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.FrameDelta = 0.02;
    engine::test::Harness harness(config);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        harness.GetWorld().Create("Ticker")->AddComponent<Ticker>();
    }
    harness.RunFrames(2);
    for (auto _ : state) {
        harness.RunFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(count) * 2, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The destruction pass of one small object (a groove piece, a finished effect) in a world of
// 5,000 live objects with a ticking component each: what a run pays each time something goes.
void DestroyOneAmongMany(benchmark::State& state) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    engine::World& world = harness.GetWorld();
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        world.Create("Ticker")->AddComponent<Ticker>();
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::Object* doomed = world.Create("Doomed").Get();
        doomed->AddComponent<Ticker>();
        world.Create("Part", doomed)->AddComponent<Ticker>();
        world.Destroy(doomed);
        state.ResumeTiming();
        world.RunDestructionPass();
    }
}
BENCHMARK(DestroyOneAmongMany)->Arg(5000)->Unit(benchmark::kMicrosecond);

void EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    const int listeners = static_cast<int>(state.range(0));
    for (int i = 0; i < listeners; ++i) {
        event.Subscribe([&sum](int value) { sum += value; });
    }
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(listeners), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(EventRaise)->Arg(100);

} // namespace
