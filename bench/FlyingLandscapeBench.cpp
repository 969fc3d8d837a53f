/*
 * Times the flight scenery's own frame callbacks while the ball is moved along by hand. The global
 * scene and the ball come first, then a clone of the flight template, whose landscape is
 * initialised and its layers collected. The loop calls OnFrame on the landscape and then on each
 * layer, without running engine frames, so nothing else is in the figure.
 */
#include "src/ShippedGame.h"

#include "ball/Tumbix.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"
#include "hill/FlyingLandscape.h"
#include "hill/FlyingLandscapeLayer.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace squelbo;

// One frame of the shipped flight scenery (sky, board, three layers of five sections) while the
// ball flies at the longest flight's pace, 1000 m in 2.5 s at 30 frames a second. Each flight
// starts again from the hill's end, outside the timing.
void FlyingLandscapeFrame(benchmark::State& state) {
    engine::test::Harness harness(ShippedGameConfig());
    harness.LoadScene("Global");
    Tumbix* ball = nullptr;
    harness.Build("Tumbix", [&ball](engine::Object& root) { ball = root.AddComponent<Tumbix>().Get(); });
    const auto flight = engine::ContentStore::Instance().Load<engine::Template>("Scenes/Shared/Run/Flight");
    engine::World::Current().Clone(*flight->Root());
    FlyingLandscape& landscape = *FlyingLandscape::Instance();
    landscape.Initialise();
    CurrentHill::Instance()->ProgressData()->BestScore = 400;
    std::vector<FlyingLandscapeLayer*> layers;
    for (const engine::Ref<engine::Object>& layer : landscape.MountainLayers()) {
        layers.push_back(layer->GetComponent<FlyingLandscapeLayer>());
    }
    const float start = CurrentHill::Instance()->Length();
    constexpr int FramesAFlight = 75;
    // 2.5 s at 30 frames a second make 75 frames, so each step is about 13.33 m.
    constexpr float MetresAFrame = 1000.0f / FramesAFlight;
    engine::Transform& transform = ball->GetTransform();
    // Starting at the full count makes the first iteration begin a flight, so no separate set-up
    // is needed before the loop.
    int frame = FramesAFlight;
    for (auto _ : state) {
        if (frame == FramesAFlight) {
            state.PauseTiming();
            frame = 0;
            // The ball goes back to the hill's end before the state is raised, so listeners that
            // start a flight find it there and not 1000 m ahead.
            transform.SetPosition({0, 1, start});
            InGameController::StateChanged.Raise(InGameController::State::Flying);
            state.ResumeTiming();
        }
        ++frame;
        // Computed from the frame number and not added up, so rounding does not build up: frame 1
        // is 13.33 m past the start, frame 75 is 1000 m.
        transform.SetPosition({0, 6, start + MetresAFrame * static_cast<float>(frame)});
        landscape.OnFrame();
        for (FlyingLandscapeLayer* layer : layers) {
            layer->OnFrame();
        }
    }
    benchmark::DoNotOptimize(layers.front()->FirstSection());
}
BENCHMARK(FlyingLandscapeFrame);

} // namespace
