#include "GougeStrokes.h"
#include "ShippedRun.h"

#include "ball/Tumbix.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSectionCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using squelbo::bench::GougeStrokes;
using squelbo::bench::RunFromBoot;

// A whole headless frame of the shipped run while the player draws: one gouge growing under
// the finger, one finished with its capsules, one dying, about 20 capsules against the ball.
// Each round draws two long strokes (just short of a follow-on) and starts a third (which makes the first die) outside the
// timing, then times the frames before the dying gouge loses its capsules.
void GougeBusyFrame(benchmark::State& state) {
    constexpr int TimedFramesPerRound = 14;
    constexpr float FreshRunAfter = 80;
    auto run = std::make_unique<RunFromBoot>();
    int framesLeft = 0;
    float z = 0;
    double capsules = 0;
    std::int64_t frames = 0;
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
            z = squelbo::Tumbix::Position().z - 1.5f;
            framesLeft = TimedFramesPerRound;
        }
        GougeStrokes(*run).MoveTo(0.3f, z += 0.3f);
        const auto begin = std::chrono::steady_clock::now();
        run->Harness().RunFrames(1);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        capsules += static_cast<double>(run->Harness().GetWorld().Find("GougeManager")->GetComponentsInChildren<squelbo::GougeSectionCollider>().size());
        ++frames;
        if (--framesLeft == 0) {
            run->Input().Release();
            run->Harness().RunFrames(1);
        }
    }
    state.counters["capsules"] = frames > 0 ? capsules / static_cast<double>(frames) : 0;
}
BENCHMARK(GougeBusyFrame)->UseManualTime();

} // namespace
