#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/HillDatabase.h"
#include "foundation/PhysicsLayers.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/content/TypeList.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace squelbo;

engine::EngineConfig ShippedConfig() {
    engine::TypeList::RegisterAll();
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    config.LayerNames = PhysicsLayers::Names();
    config.FrameDelta = 0.02;
    return config;
}

engine::Object& Clone(const std::string& path) {
    const auto made = engine::ContentStore::Instance().Load<engine::Template>(path);
    return *engine::World::Current().Clone(*made->Root());
}

// The shipped hills, the shipped ball and camera rig, rolling at the top of hill 1, 20 m down.
class RollingRun {
public:
    RollingRun() : _harness(ShippedConfig()) {
        _harness.Build("Databases", [](engine::Object& root) {
            root.AddComponent<HillDatabase>();
            root.AddComponent<CurrentHill>();
            root.AddComponent<InGameController>();
        });
        Clone("Ball/Tumbix");
        Clone("Scenes/Shared/CameraRig");
        _harness.RunFrames(1);
        InGameController::Instance()->SetState(InGameController::State::ResettingForRun);
        Ball().ResetForRun();
        Ball().StartRun();
        InGameController::Instance()->SetState(InGameController::State::RollingTop);
        _harness.RunFrames(1000);
    }

    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static CameraDirector& Director() { return *CameraDirector::Instance(); }

private:
    engine::test::Harness _harness;
};

// Calls made outside the frame loop see the fixed step's clock, as the loop's own would.
class InFixedStep {
public:
    InFixedStep() { engine::Time::Current().InFixedStep = true; }
    ~InFixedStep() { engine::Time::Current().InFixedStep = false; }
};

void TumbixFixedStep(benchmark::State& state) {
    RollingRun run;
    const InFixedStep clock;
    Tumbix& ball = RollingRun::Ball();
    for (auto _ : state) {
        ball.OnFixedStep();
    }
    benchmark::DoNotOptimize(ball.Progress());
}
BENCHMARK(TumbixFixedStep);

void CameraDirectorDoUpdate(benchmark::State& state) {
    RollingRun run;
    const InFixedStep clock;
    CameraDirector& director = RollingRun::Director();
    for (auto _ : state) {
        director.DoUpdate();
    }
    benchmark::DoNotOptimize(director.FingerPrintScale());
}
BENCHMARK(CameraDirectorDoUpdate);

// The three rays of the screen's edges, after every frame.
void CameraScreenEdges(benchmark::State& state) {
    RollingRun run;
    CameraDirector& director = RollingRun::Director();
    for (auto _ : state) {
        director.OnLateFrame();
    }
    benchmark::DoNotOptimize(CameraDirector::ScreenTop());
}
BENCHMARK(CameraScreenEdges);

} // namespace
