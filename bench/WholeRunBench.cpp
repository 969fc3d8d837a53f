// Whole runs from the engine's start to the first results frame: the longest hill played by the
// scripted player (start-up, the world map, the mode choice, loading, the quest intro, the roll
// with grooves steered into monsters ahead of the avalanche, the flick, the boss, the flight, the
// landing and the results), and hill 1 played by the same input script the game replays. Both
// are measured from the world map to the results, in the process's CPU seconds, so the machine's
// load does not count and the start-up is left to its own measurement.
#include "src/ShippedGame.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedPlayer.h"

#include "run/InGameController.h"

#include "engine/core/Time.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"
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

#include <sys/resource.h>
#include <time.h>

namespace squelbo::bench {
namespace {

using Clock = std::chrono::steady_clock;
using RunState = InGameController::State;

constexpr int StateCount = static_cast<int>(RunState::Quib) + 1;
// About 100 s of play at 30 frames a second, with room for a slow roll.
constexpr int MaxRunFrames = 12000;

double Microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

// The process's CPU time so far, every thread's (the analytics writer's too).
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The main thread's CPU time so far: a frame's own, whatever else the machine runs meanwhile.
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

struct Stamp {
    Clock::time_point Wall;
    double Cpu;

    static Stamp Now() { return {Clock::now(), ThreadCpuMicroseconds()}; }
};

struct Frame {
    double Microseconds;
    double CpuMicroseconds;
    RunState State;
};

struct WholeRun {
    double WallSeconds = 0;      // from Engine::Init to the results
    double SimulatedSeconds = 0; // from the world map to the results, and the CPU they took
    double CpuSeconds = 0;
    int Frames = 0;
    std::vector<Frame> Rolling;        // from the first RollingTop frame to the first results frame
    std::vector<double> LoadingFrames; // the frames of the Loading state
    bool ReachedResults = false;
    RunState Last = RunState::NotStarted;
    std::vector<RunState> States; // every state the run entered, in order
    double MapCpu = 0;
    double MapTime = 0;
    // The frames' own times, of those the benchmark times itself: before the run's loading (the
    // map and the mode choice), the loading and the run.
    double MapMicroseconds = 0;
    double LoadingMicroseconds = 0;
    double RunMicroseconds = 0;

    void AtMap() {
        MapCpu = squelbo::bench::CpuSeconds();
        MapTime = engine::Time::UnscaledTime();
    }
    // One frame run from the map on, with the state it started in.
    void Note(const Stamp& start, RunState before) {
        const Stamp end = Stamp::Now();
        const double took = Microseconds(end.Wall - start.Wall);
        _rolling = _rolling || before == RunState::RollingTop;
        _loaded = _loaded || before == RunState::Loading;
        if (before == RunState::Loading) {
            LoadingFrames.push_back(took);
            LoadingMicroseconds += took;
        } else if (!_loaded) {
            MapMicroseconds += took;
        } else {
            RunMicroseconds += took;
        }
        if (_rolling && before != RunState::Loading) {
            Rolling.push_back({took, end.Cpu - start.Cpu, before});
        }
    }
    void AtEnd(Clock::time_point started) {
        Last = test::ScriptedPlayer::State();
        ReachedResults = States == LandingRun();
        SimulatedSeconds = engine::Time::UnscaledTime() - MapTime;
        CpuSeconds = squelbo::bench::CpuSeconds() - MapCpu;
        Frames = engine::Time::FrameCount();
        WallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    }

private:
    bool _rolling = false;
    bool _loaded = false;
    static const std::vector<RunState>& LandingRun();
};

// A run that lands: anything else (the avalanche's game over among them) fails the benchmark.
const std::vector<RunState>& WholeRun::LandingRun() {
    static const std::vector<RunState> states{RunState::NotStarted,          RunState::Loading,       RunState::ResettingForRun,
                                              RunState::WaitingToRoll,       RunState::RollingTop,    RunState::RollingApproach,
                                              RunState::RollingFinalMoments, RunState::Flying,        RunState::Landed,
                                              RunState::ShowingResults};
    return states;
}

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
    run.AtMap();
    test::WholeRunSave{.HillId = 5, .TopLevel = true, .AllCasts = true}.Apply();
    if (!player.StartRunFromMap(true)) {
        return run;
    }
    player.BeginRun(test::ScriptedPlayer::Line::Steer);
    for (int frame = 0; frame < MaxRunFrames && !player.RunOver(); ++frame) {
        player.Act();
        const RunState before = test::ScriptedPlayer::State();
        const Stamp start = Stamp::Now();
        harness.RunFrames(1);
        run.Note(start, before);
    }
    run.AtEnd(started);
    return run;
}

// Hill 1 as the game plays it under tests/data/input/WholeRunHillOne.txt with --seed 1 on a
// story-seen save: the script's taps and strokes replayed from the first frame, the tutorials on.
WholeRun PlayWholeRunHillOne(const engine::InputScript& script) {
    WholeRun run;
    const Clock::time_point started = Clock::now();
    const engine::test::LogCapture log;
    engine::EngineConfig config = ShippedGameConfig();
    config.FirstScene = "Boot";
    const engine::ScopedConnection storySeen = SaveData::LoadEvent.SubscribeScoped([] {
        if (SaveData* save = SaveData::Instance()) {
            save->Progress.MarkStoryPlayed();
        }
    });
    engine::test::Harness harness(config);
    engine::InputReplay::Attach(harness.GetEngine(), script, nullptr);
    const engine::ScopedConnection states =
        InGameController::StateChanged.SubscribeScoped([&run](RunState state) { run.States.push_back(state); });
    if (!harness.RunUntil(FrontEndRunning, 600)) {
        return run;
    }
    run.AtMap();
    for (int frame = 0; frame < MaxRunFrames && !test::ScriptedPlayer::RunOver(); ++frame) {
        const RunState before = test::ScriptedPlayer::State();
        const Stamp start = Stamp::Now();
        harness.RunFrames(1);
        run.Note(start, before);
    }
    run.AtEnd(started);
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

// Simulated over CPU seconds from the map to the results (goal 2000), and the rolling part's
// frames: the worst (goal 330 us, with its state; and the worst in the main thread's CPU time,
// which a busy machine does not blur), the 99th percentile, the median and each state's average;
// the loading frames apart. The label names the worst frame's state, or where a
// run stopped short.
void Report(benchmark::State& state, const WholeRun& run) {
    if (!run.ReachedResults) {
        state.SkipWithError(("the run did not land: it stopped in " + std::string(InGameController::StateName(run.Last))).c_str());
        return;
    }
    std::vector<double> times;
    Frame worst{0, 0, RunState::NotStarted};
    double worstCpu = 0;
    std::array<double, StateCount> sum{};
    std::array<int, StateCount> count{};
    for (const Frame& frame : run.Rolling) {
        times.push_back(frame.Microseconds);
        worst = frame.Microseconds > worst.Microseconds ? frame : worst;
        worstCpu = std::max(worstCpu, frame.CpuMicroseconds);
        sum[static_cast<std::size_t>(frame.State)] += frame.Microseconds;
        ++count[static_cast<std::size_t>(frame.State)];
    }
    state.counters["simulated_s"] = run.SimulatedSeconds;
    state.counters["cpu_s"] = run.CpuSeconds;
    state.counters["wall_s"] = run.WallSeconds;
    state.counters["ratio"] = run.CpuSeconds > 0 ? run.SimulatedSeconds / run.CpuSeconds : 0;
    state.counters["frames"] = run.Frames;
    state.counters["worst_us"] = worst.Microseconds;
    state.counters["worst_cpu_us"] = worstCpu;
    state.counters["p99_us"] = Percentile(times, 0.99);
    state.counters["median_us"] = Percentile(times, 0.5);
    for (int s = 0; s < StateCount; ++s) {
        if (count[static_cast<std::size_t>(s)] > 0) {
            state.counters[std::string(InGameController::StateName(static_cast<RunState>(s))) + "_us"] =
                sum[static_cast<std::size_t>(s)] / count[static_cast<std::size_t>(s)];
        }
    }
    state.counters["map_ms"] = run.MapMicroseconds * 1e-3;
    state.counters["loading_ms"] = run.LoadingMicroseconds * 1e-3;
    state.counters["run_ms"] = run.RunMicroseconds * 1e-3;
    state.counters["loading_frames"] = static_cast<double>(run.LoadingFrames.size());
    state.counters["loading_worst_us"] = Percentile(run.LoadingFrames, 1.0);
    state.SetLabel("worst in " + std::string(InGameController::StateName(worst.State)));
}

void WholeRunHill5(benchmark::State& state) {
    WholeRun run;
    for (auto _ : state) {
        run = PlayWholeRun();
    }
    Report(state, run);
}
BENCHMARK(WholeRunHill5)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

void WholeRunHill1(benchmark::State& state) {
    const engine::InputScript::Outcome script =
        engine::InputScript::Load(std::string(SQUELBO_TEST_DATA_DIR) + "/input/WholeRunHillOne.txt");
    if (!script.Script) {
        state.SkipWithError(script.Error.c_str());
        return;
    }
    WholeRun run;
    for (auto _ : state) {
        run = PlayWholeRunHillOne(*script.Script);
    }
    Report(state, run);
}
BENCHMARK(WholeRunHill1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace squelbo::bench
