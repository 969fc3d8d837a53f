#include "GougeStrokes.h"
#include "ShippedRun.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSectionCollider.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "run/CurrentRunStats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using squelbo::bench::GougeStrokes;
using squelbo::bench::RunFromBoot;

constexpr std::size_t BusyMonsters = 60;

// Hill 1's own casts, its walker every third place so that a third of the crowd walks.
constexpr std::array<std::string_view, 6> CrowdCasts{"Creature1A", "Creature1B", "Rascal1", "Creature1C", "Creature1D", "Rascal1"};

// Tops the run's spawned monsters up to BusyMonsters on a staggered grid of 10 across the hill
// and 6 down it, from 4 m behind the ball to 6 m ahead: in view, every other row with a monster
// on the ball's line. The ball, held near the top by the strokes, meets some of them while they
// are drawn; the squashes counter says how many fall in the timed frames.
void FillTheHill(std::size_t& next) {
    squelbo::HillObstacles& hill = *squelbo::HillObstacles::Instance();
    const float ballZ = squelbo::Tumbix::Position().z;
    while (hill.Spawned().size() < BusyMonsters) {
        squelbo::ObstacleMould* mould = hill.GetObstacleFromPool(CrowdCasts[next % CrowdCasts.size()]);
        if (mould == nullptr) {
            return;
        }
        const std::size_t slot = next % BusyMonsters;
        mould->SetColour(static_cast<int>(next % 3));
        const std::size_t row = slot / 10;
        const float x = (row % 2 == 0 ? -4.95f : -5.5f) + 1.1f * static_cast<float>(slot % 10);
        mould->Spawn({x, 0, ballZ - 4.0f + 2.0f * static_cast<float>(row)});
        ++next;
    }
}

// Both power-ups that change every frame's work: the flame's effect beside the ball and the
// shrink, which makes every monster squashable.
void KeepFlameAndShrinkOn() {
    squelbo::PowerUpManager& powerUps = *squelbo::Tumbix::Instance()->PowerUps();
    if (!powerUps.FlameIsOn) {
        powerUps.FlameOn();
    }
    if (!powerUps.SquashIsOn) {
        powerUps.SquashOn();
    }
}

// A whole headless frame of the shipped run while the player draws and the hill is crowded:
// one gouge growing under the finger, one finished with its capsules, one dying, about 20
// capsules against the ball; 60 spawned monsters with their looks and markers, a third of them
// walking; the flame and the shrink on, which makes every monster squashable. Each round draws
// two long strokes (just short of a follow-on), starts a third (which makes the first die) and
// tops the monsters up outside the timing, then times the frames before the dying gouge loses
// its capsules. The worst and the median frame come beside the mean.
void GougeBusyFrame(benchmark::State& state) {
    constexpr int TimedFramesPerRound = 14;
    constexpr float FreshRunAfter = 80;
    auto run = std::make_unique<RunFromBoot>();
    int framesLeft = 0;
    float z = 0;
    double capsules = 0;
    double monsters = 0;
    double squashes = 0;
    std::size_t nextMonster = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        if (framesLeft == 0) {
            if (squelbo::Tumbix::Position().z > FreshRunAfter) {
                // The old run goes first: two engines at once share the one current world.
                run.reset();
                run = std::make_unique<RunFromBoot>();
            }
            if (!run->Ready()) {
                state.SkipWithError("the run did not start rolling");
                break;
            }
            GougeStrokes strokes(*run);
            strokes.Stroke(-3, -3, 9, 20, true);
            strokes.Stroke(3, -3, 9, 20, true);
            strokes.Stroke(0, -2, 0.5f, 1, false);
            KeepFlameAndShrinkOn();
            FillTheHill(nextMonster);
            z = squelbo::Tumbix::Position().z - 1.5f;
            framesLeft = TimedFramesPerRound;
        }
        GougeStrokes(*run).MoveTo(0.3f, z += 0.3f);
        const int squashedBefore = squelbo::CurrentRunStats::Instance()->Stats().TotalSquashed();
        const auto begin = std::chrono::steady_clock::now();
        run->Harness().RunFrames(1);
        const auto end = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(frame);
        seconds.push_back(frame);
        capsules += static_cast<double>(run->Harness().GetWorld().Find("GougeManager")->GetComponentsInChildren<squelbo::GougeSectionCollider>().size());
        monsters += static_cast<double>(squelbo::HillObstacles::Instance()->Spawned().size());
        squashes += squelbo::CurrentRunStats::Instance()->Stats().TotalSquashed() - squashedBefore;
        if (--framesLeft == 0) {
            run->Input().Release();
            run->Harness().RunFrames(1);
        }
    }
    const double frames = static_cast<double>(seconds.size());
    state.counters["capsules"] = frames > 0 ? capsules / frames : 0;
    state.counters["monsters"] = frames > 0 ? monsters / frames : 0;
    state.counters["squashes"] = frames > 0 ? squashes / frames : 0;
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
        state.counters["worst_us"] = seconds.back() * 1e6;
    }
}
BENCHMARK(GougeBusyFrame)->UseManualTime();

} // namespace
