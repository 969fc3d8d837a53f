// The results of a landed run of hill 1, settled, headless: the whole engine frame while the player
// looks at them (the prize machine beside them, the buttons in and still).
#include "ProfiledFrame.h"

#include "src/ShippedGame.h"
#include "support/ScriptedPlayer.h"
#include "support/WidgetTaps.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace squelbo::bench {
namespace {

using RunState = InGameController::State;

// About 100 s of play at 30 frames a second, with room for a slow roll.
constexpr int MaxRunFrames = 12000;
// The clay count and the prize bar have had their time once the buttons stand still.
constexpr int SettleFrames = 90;

bool ResultsButtonsStill() {
    const engine::Object* panel = engine::World::Current().Find("ButtonsPanel");
    engine::Animation* clips = panel != nullptr ? panel->GetComponent<engine::Animation>() : nullptr;
    return test::WidgetShown(panel) && (clips == nullptr || !clips->IsPlaying());
}

void ResultsEngineFrameHeadless(benchmark::State& state) {
    const engine::test::LogCapture log;
    engine::EngineConfig config = ShippedGameConfig();
    config.FirstScene = "Boot";
    engine::test::Harness harness(config);
    const std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    test::ScriptedPlayer player(harness, *input);
    if (!player.ReachWorldMap() || !player.StartRunFromMap(true) ||
        !player.PlayRun(test::ScriptedPlayer::Line::Steer, MaxRunFrames) ||
        test::ScriptedPlayer::State() != RunState::ShowingResults) {
        state.SkipWithError("the run did not land");
        return;
    }
    if (!harness.RunUntil(ResultsButtonsStill, 600)) {
        state.SkipWithError("the results' buttons did not come in");
        return;
    }
    harness.RunFrames(SettleFrames);
    for (auto _ : state) {
        RunProfiledFrame(harness);
    }
}
BENCHMARK(ResultsEngineFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace squelbo::bench
