// One whole run of the longest hill, from the engine's start to the first results frame, played
// by the scripted player: start-up, the world map, the mode choice, loading, the quest intro,
// the roll with grooves steered into monsters ahead of the avalanche, the flick, the boss, the
// flight, the landing and the results.
#include "src/ShippedGame.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedPlayer.h"

#include "run/InGameController.h"

#include "engine/core/Time.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::bench {
namespace {

using Clock = std::chrono::steady_clock;
using RunState = InGameController::State;

constexpr int StateCount = static_cast<int>(RunState::Quib) + 1;
// About 100 s of play at 30 frames a second, with room for a slow roll.
constexpr int MaxRunFrames = 12000;

double Microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

struct Frame {
    double Microseconds;
    RunState State;
};

struct WholeRun {
    double WallSeconds = 0;
    double SimulatedSeconds = 0;
    int Frames = 0;
    std::vector<Frame> Rolling;        // from the first RollingTop frame to the first results frame
    std::vector<double> LoadingFrames; // the frames of the Loading state
    bool ReachedResults = false;
    RunState Last = RunState::NotStarted;
    std::vector<RunState> States; // every state the run entered, in order
};

// A run that lands: anything else (the avalanche's game over among them) fails the benchmark.
const std::vector<RunState> LandingRun{RunState::NotStarted,     RunState::Loading,           RunState::ResettingForRun,
                                       RunState::WaitingToRoll,  RunState::RollingTop,        RunState::RollingApproach,
                                       RunState::RollingFinalMoments, RunState::Flying, RunState::Landed,
                                       RunState::ShowingResults};

WholeRun PlayWholeRun() {
    WholeRun run;
    const Clock::time_point started = Clock::now();
    const engine::test::LogCapture log;
    engine::EngineConfig config = ShippedGameConfig();
    config.FirstScene = "Boot";
    engine::test::Harness harness(config);
    const std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    const engine::ScopedConnection states =
        InGameController::StateChanged.SubscribeScoped([&run](RunState state) { run.States.push_back(state); });
    test::ScriptedPlayer player(harness, *input);
    if (!player.ReachWorldMap()) {
        return run;
    }
    test::WholeRunSave{.HillId = 5, .TopLevel = true, .AllCasts = true}.Apply();
    if (!player.StartRunFromMap(true)) {
        return run;
    }
    player.BeginRun(test::ScriptedPlayer::Line::Steer);
    bool rolling = false;
    for (int frame = 0; frame < MaxRunFrames && !player.RunOver(); ++frame) {
        player.Act();
        const RunState before = test::ScriptedPlayer::State();
        const Clock::time_point start = Clock::now();
        harness.RunFrames(1);
        const double took = Microseconds(Clock::now() - start);
        rolling = rolling || before == RunState::RollingTop;
        if (before == RunState::Loading) {
            run.LoadingFrames.push_back(took);
        } else if (rolling) {
            run.Rolling.push_back({took, before});
        }
    }
    run.Last = test::ScriptedPlayer::State();
    run.ReachedResults = run.States == LandingRun;
    run.SimulatedSeconds = engine::Time::UnscaledTime();
    run.Frames = engine::Time::FrameCount();
    run.WallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    return run;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Simulated over wall seconds (goal 2000), and the rolling part's frames: the worst (goal
// 330 us, with its state), the 99th percentile, the median and each state's average; the
// loading frames apart. The label names the worst frame's state, or where a run stopped short.
void WholeRunHill5(benchmark::State& state) {
    WholeRun run;
    for (auto _ : state) {
        run = PlayWholeRun();
    }
    if (!run.ReachedResults) {
        state.SkipWithError(("the run did not land: it stopped in " + std::string(InGameController::StateName(run.Last))).c_str());
        return;
    }
    std::vector<double> times;
    Frame worst{0, RunState::NotStarted};
    std::array<double, StateCount> sum{};
    std::array<int, StateCount> count{};
    for (const Frame& frame : run.Rolling) {
        times.push_back(frame.Microseconds);
        worst = frame.Microseconds > worst.Microseconds ? frame : worst;
        sum[static_cast<std::size_t>(frame.State)] += frame.Microseconds;
        ++count[static_cast<std::size_t>(frame.State)];
    }
    state.counters["simulated_s"] = run.SimulatedSeconds;
    state.counters["wall_s"] = run.WallSeconds;
    state.counters["ratio"] = run.WallSeconds > 0 ? run.SimulatedSeconds / run.WallSeconds : 0;
    state.counters["frames"] = run.Frames;
    state.counters["worst_us"] = worst.Microseconds;
    state.counters["p99_us"] = Percentile(times, 0.99);
    state.counters["median_us"] = Percentile(times, 0.5);
    for (int s = 0; s < StateCount; ++s) {
        if (count[static_cast<std::size_t>(s)] > 0) {
            state.counters[std::string(InGameController::StateName(static_cast<RunState>(s))) + "_us"] =
                sum[static_cast<std::size_t>(s)] / count[static_cast<std::size_t>(s)];
        }
    }
    state.counters["loading_frames"] = static_cast<double>(run.LoadingFrames.size());
    state.counters["loading_worst_us"] = Percentile(run.LoadingFrames, 1.0);
    state.SetLabel("worst in " + std::string(InGameController::StateName(worst.State)));
}
BENCHMARK(WholeRunHill5)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace squelbo::bench
