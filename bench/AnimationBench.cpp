#include "engine/animation/Animation.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/World.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The animation pass alone: 500 objects, each playing a looping clip of 4 curves (position x,
// y, z and a yaw) with a few keys, as the game's props and panels do.
void BM_AnimationPass500Clips(benchmark::State& state) {
    engine::RegisterAnimationTypes();
    engine::test::Harness harness;
    auto clip = engine::test::AddClip("Bob", 2, engine::WrapMode::Loop);
    clip->AddCurve("", "", "localPosition.x", {{0, 0}, {0.5f, 1}, {1, 0}, {2, -1}});
    clip->AddCurve("", "", "localPosition.y", {{0, 0}, {1, 2}, {2, 0}}, engine::Interpolation::Cubic);
    clip->AddCurve("", "", "localPosition.z", {{0, 5}, {2, 6}});
    clip->AddCurve("", "", "localEulerAngles.y", {{0, 0}, {2, 360}});
    for (int i = 0; i < 500; ++i) {
        harness.Build("Prop" + std::to_string(i), [&clip](engine::Object& root) {
            root.AddComponent<engine::Animation>()->Clips = {clip};
        });
    }
    float time = 0;
    for (auto _ : state) {
        engine::Animation::StepAll(1.0f / 60);
        time += 1.0f / 60;
    }
    benchmark::DoNotOptimize(time);
}
BENCHMARK(BM_AnimationPass500Clips)->Unit(benchmark::kMicrosecond);

} // namespace
