#include "BoxField.h"

#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Moves its object along x in its fixed step and its frame, as a game's movers do.
class Mover : public engine::Component {
public:
    void OnFixedStep() override { Step(0.02f); }
    void OnFrame() override { Step(0.01f); }

private:
    void Step(float distance) {
        engine::Transform& transform = GetTransform();
        engine::Vector3 position = transform.LocalPosition();
        position.x += distance;
        transform.SetLocalPosition(position);
    }
};

constexpr int FramesPerBatch = 300;

engine::EngineConfig ThirtyFramesFiftySteps() {
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.FrameDelta = 1.0 / 30;
    config.FixedStep = 0.02;
    return config;
}

// N objects made one by one in code, each with one mover: 300 frames at 30 a second with the
// fixed step at 50 a second, on the engine's own frame loop. Reports the time a frame and a
// callback; a callback should cost the same however many objects there are.
void RunMovers(benchmark::State& state, engine::test::Harness& harness) {
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        harness.GetWorld().Create("Mover")->AddComponent<Mover>();
    }
    harness.RunFrames(3);
    std::int64_t callbacks = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < FramesPerBatch; ++frame) {
            harness.RunFrames(1);
            callbacks += static_cast<std::int64_t>(count) * (1 + harness.FixedStepsLastFrame());
        }
    }
    state.counters["per_frame"] = benchmark::Counter(
        FramesPerBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(callbacks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MoversFrame(benchmark::State& state) {
    engine::test::Harness harness(ThirtyFramesFiftySteps());
    RunMovers(state, harness);
}
BENCHMARK(MoversFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same beside the box field's 2,000 renderers under 3 cameras, culled each frame.
void MoversFrameUnderCameras(benchmark::State& state) {
    engine::test::Harness harness(ThirtyFramesFiftySteps());
    bench::BuildBoxField(harness);
    RunMovers(state, harness);
}
BENCHMARK(MoversFrameUnderCameras)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
