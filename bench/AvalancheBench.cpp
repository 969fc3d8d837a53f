#include "src/ShippedGame.h"

#include "ball/Tumbix.h"
#include "hill/AvalancheVisuals.h"
#include "hill/HillCollapser.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::HillCollapser;
using squelbo::InGameController;

// Hill 1's shipped avalanche behind a ball on the open hill, its front rolling.
class RollingAvalanche {
public:
    RollingAvalanche() : _harness(squelbo::ShippedGameConfig()) {
        _harness.LoadScene("Global");
        _harness.Build("InGameController", [this](engine::Object& root) {
            _controller = root.AddComponent<InGameController>().Get();
        });
        _harness.Build("Tumbix", [this](engine::Object& root) { _ball = root.AddComponent<squelbo::Tumbix>().Get(); });
        const auto shipped = engine::ContentStore::Instance().Load<engine::Template>("Hills/Avalanche/Avalanche");
        engine::Object& avalanche = *engine::World::Current().Clone(*shipped->Root());
        _avalanche = avalanche.GetComponent<HillCollapser>();
        _visuals = avalanche.GetComponentInChildren<squelbo::AvalancheVisuals>();
        _harness.RunFrames(1);
        _controller->ResetForRun(false);
        _controller->SetState(InGameController::State::RollingTop);
        _controller->Unpause();
        _controller->CurrentRunTime = 2;
        _ball->SetEnabled(false);
        _ball->GetTransform().SetPosition({0, 0.25f, 40});
        _avalanche->OnFixedStep();
    }

    bool Rolling() const { return _avalanche->CurrentState() == HillCollapser::State::Rolling; }
    HillCollapser& Avalanche() { return *_avalanche; }
    squelbo::AvalancheVisuals& Visuals() { return *_visuals; }
    squelbo::Tumbix& Ball() { return *_ball; }

private:
    engine::test::Harness _harness;
    InGameController* _controller = nullptr;
    squelbo::Tumbix* _ball = nullptr;
    HillCollapser* _avalanche = nullptr;
    squelbo::AvalancheVisuals* _visuals = nullptr;
};

// One fixed step of the rolling front chasing a ball that has pulled away beyond its lag, so
// the front jumps up to it; put back each time, as the front may not pass the horizon.
void HillCollapserFixedStep(benchmark::State& state) {
    RollingAvalanche run;
    if (!run.Rolling()) {
        state.SkipWithError("the avalanche did not roll");
        return;
    }
    for (auto _ : state) {
        run.Avalanche().PointOfCollapse = 20;
        run.Avalanche().OnFixedStep();
        benchmark::DoNotOptimize(run.Avalanche().PointOfCollapse);
    }
    if (!run.Rolling()) {
        state.SkipWithError("the avalanche left Rolling");
    }
}
BENCHMARK(HillCollapserFixedStep);

// One frame of the rolling avalanche's looks: roller, particles, colour and scroll.
void AvalancheVisualsFrame(benchmark::State& state) {
    RollingAvalanche run;
    if (!run.Rolling()) {
        state.SkipWithError("the avalanche did not roll");
        return;
    }
    for (auto _ : state) {
        run.Visuals().OnFrame();
        benchmark::DoNotOptimize(run.Visuals().CurrentColour());
    }
}
BENCHMARK(AvalancheVisualsFrame);

} // namespace
