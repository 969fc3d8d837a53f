/*
 * Times polling the input and turning a held finger into a point on the ground. A small world
 * holds the input components, the run controller and a tilted main camera, and a scripted mouse
 * stands in for the finger. The timed loop calls the two frame methods directly, poll first, so no
 * other frame work is counted.
 */
#include "input/HillInput.h"
#include "input/SquelboInput.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/ScriptedInput.h"

#include <benchmark/benchmark.h>

namespace {

// The input layer's share of a rolling frame: the poll, then the ground touch of a finger held
// on the screen, cast from the run's camera.
void InputPollAndGroundTouch(benchmark::State& state) {
    engine::test::Harness harness;
    const auto script = engine::test::ScriptedInput::Attach(harness.GetEngine());
    squelbo::SquelboInput* input = nullptr;
    squelbo::HillInput* hill = nullptr;
    squelbo::InGameController* run = nullptr;
    harness.Build("Run", [&](engine::Object& root) {
        input = root.AddComponent<squelbo::SquelboInput>().Get();
        hill = root.AddComponent<squelbo::HillInput>().Get();
        run = root.AddComponent<squelbo::InGameController>().Get();
        root.AddComponent<engine::Camera>()->SetMain(true);
        root.GetTransform().SetPosition({0, 10, -10});
        root.GetTransform().SetEulerAngles({45, 0, 0});
    });
    harness.RunFrames(1);
    run->SetState(squelbo::InGameController::State::RollingTop);
    script->MouseMove(600, 300);
    script->Press();
    // These frames take in the press before timing starts, so the loop measures a finger already
    // held down.
    harness.RunFrames(2);
    for (auto _ : state) {
        input->OnFrame();
        hill->OnFrame();
        benchmark::DoNotOptimize(hill->CurrentTouchGroundPos());
    }
    // Tested after the loop to stay out of the timing.
    if (!hill->HasCurrentGroundTouch()) {
        state.SkipWithError("the finger never touched the ground");
    }
}
BENCHMARK(InputPollAndGroundTouch);

} // namespace
