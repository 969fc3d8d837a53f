#include "src/ShippedGame.h"

#include "ball/Tumbix.h"
#include "hill/HillCollapser.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// One frame call of the run controller while the ball rolls down the open hill with the
// avalanche behind it: the avalanche and horizon tests and the run clock.
void InGameControllerFrame(benchmark::State& state) {
    engine::test::Harness harness(squelbo::ShippedGameConfig());
    harness.LoadScene("Global");
    squelbo::InGameController* controller = nullptr;
    harness.Build("InGameController", [&controller](engine::Object& root) {
        controller = root.AddComponent<squelbo::InGameController>().Get();
    });
    harness.Build("Tumbix", [](engine::Object& root) {
        root.AddComponent<squelbo::Tumbix>();
        root.GetTransform().SetPosition({0, 0.25f, 20});
    });
    harness.Build("HillCollapser", [](engine::Object& root) {
        root.AddComponent<squelbo::HillCollapser>()->PointOfCollapse = 10;
    });
    harness.RunFrames(1);
    controller->SetState(squelbo::InGameController::State::RollingTop);
    controller->Unpause();
    for (auto _ : state) {
        controller->OnFrame();
        benchmark::DoNotOptimize(controller->CurrentRunTime);
    }
    if (controller->CurrentState() != squelbo::InGameController::State::RollingTop) {
        state.SkipWithError("the run left RollingTop");
    }
}
BENCHMARK(InGameControllerFrame);

} // namespace
