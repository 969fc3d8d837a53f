#include "ShippedRun.h"

#include "ball/Tumbix.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"

#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using squelbo::bench::RunFromBoot;

// One whole headless frame of the shipped game rolling down hill 1, engine included.
void RunFrameRollingHill1(benchmark::State& state) {
    squelbo::bench::TimeRollingFrames(state, [](auto&& runFrame) { runFrame(); });
}
BENCHMARK(RunFrameRollingHill1);

// The roll of hill 1 from the first rolling frame until the ball passes the hill's length, as
// one time per roll; start-up and the loading panel are outside the timing.
void RunRollHill1(benchmark::State& state) {
    double gameSeconds = 0;
    int frames = 0;
    float hillLength = 0;
    for (auto _ : state) {
        auto run = std::make_unique<RunFromBoot>();
        if (!run->Ready()) {
            state.SkipWithError("the run did not start rolling");
            break;
        }
        // The untouched ball would be caught by the avalanche long before the hill's end.
        squelbo::BuildDetails::Instance()->AvalancheSpeedMultiplier = 0;
        const float length = squelbo::CurrentHill::Instance()->Length();
        const squelbo::Tumbix& ball = *squelbo::Tumbix::Instance();
        const double startedAt = engine::Time::NowDouble();
        int rolled = 0;
        const auto begin = std::chrono::steady_clock::now();
        while (ball.Progress() <= length && rolled < 5000) {
            run->Harness().RunFrames(1);
            ++rolled;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (ball.Progress() <= length) {
            state.SkipWithError("the ball did not pass the hill's length");
            break;
        }
        gameSeconds = engine::Time::NowDouble() - startedAt;
        frames = rolled;
        hillLength = length;
        benchmark::DoNotOptimize(ball.Progress());
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["frames"] = frames;
    state.counters["hill_m"] = hillLength;
}
BENCHMARK(RunRollHill1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
