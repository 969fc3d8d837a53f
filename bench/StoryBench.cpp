// The story on the world map: the controller's frame over a world-map-sized story (eight story
// components of twelve clips, four material animations, twenty cues), the whole headless engine
// frame of that story, and one material animation's step over sixteen keys.
#include "support/StoryStages.h"

#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace squelbo::bench {
namespace {

// The controller's frame while the main part plays: every component checks its clips, the
// material animations follow the clock and the next cue is looked at.
void StoryFrame(benchmark::State& state) {
    engine::test::Harness harness;
    test::StoryStages story(harness, 1e6f);
    story.Controller->ShowStory();
    harness.RunFrames(2);
    if (story.Controller->CurrentState() != StoryController::State::Playing) {
        state.SkipWithError("the story did not start");
        return;
    }
    for (auto _ : state) {
        story.Controller->OnFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StoryFrame);

// The same story's whole headless engine frame: the controller, the flip-books and the clips'
// animation pass.
void StoryEngineFrame(benchmark::State& state) {
    engine::test::Harness harness;
    test::StoryStages story(harness, 1e6f);
    story.Controller->ShowStory();
    harness.RunFrames(2);
    for (auto _ : state) {
        harness.RunFrames(1);
    }
    if (story.Controller->CurrentState() != StoryController::State::Playing) {
        state.SkipWithError("the story ended while timed");
    }
}
BENCHMARK(StoryEngineFrame);

// One step of a colour animation over sixteen keys, at times spread across them.
void MaterialAnimUpdate16Keys(benchmark::State& state) {
    engine::test::Harness harness;
    MaterialAnim* anim = nullptr;
    harness.Build("Backdrop", [&anim](engine::Object& root) { anim = &test::StoryStages::AddMaterialAnimation(root, "Quad"); });
    if (!anim->Ready()) {
        state.SkipWithError("the material animation is not ready");
        return;
    }
    float time = 0;
    for (auto _ : state) {
        anim->UpdateAnim(time);
        time += 0.37f;
        if (time > 16) {
            time -= 17;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MaterialAnimUpdate16Keys);

} // namespace
} // namespace squelbo::bench
