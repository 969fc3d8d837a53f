#include "src/ShippedGame.h"

#include "audio/GameEventsAudio.h"
#include "ball/Tumbix.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// The whoosh test of one fixed step in the approach, with the edge still too far away to fire:
// what every approach step pays.
void WhooshTest(benchmark::State& state) {
    engine::test::Harness harness(squelbo::ShippedGameConfig());
    harness.LoadScene("Global"); // the current hill, whose length it reads
    harness.RunFrames(1);
    squelbo::Tumbix* ball = nullptr;
    harness.Build("Tumbix", [&ball](engine::Object& root) { ball = root.AddComponent<squelbo::Tumbix>().Get(); });
    squelbo::GameEventsAudio* events = nullptr;
    harness.Build("RunAudio", [&events](engine::Object& root) { events = root.AddComponent<squelbo::GameEventsAudio>().Get(); });
    ball->GetTransform().SetPosition({0, 0.25f, 10});
    ball->SetVelocity({0, 0, 8});
    squelbo::InGameController::StateChanged.Raise(squelbo::InGameController::State::RollingApproach);
    for (auto _ : state) {
        events->OnFixedStep();
        benchmark::DoNotOptimize(events);
    }
    if (events->PlayedWhoosh()) {
        state.SkipWithError("the whoosh fired");
    }
}
BENCHMARK(WhooshTest);

} // namespace
