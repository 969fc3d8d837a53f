// The gouge mesh's per-frame work on the shipped templates: stitching one new sample onto a
// growing gouge, rebuilding a whole gouge from its first sample, and one frame of fading.
#include "src/ShippedGame.h"

#include "gouge/GougeRender.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace squelbo::bench {
namespace {

using engine::Vector3;

// A straight stroke down the hill with exactly `samples` samples: just past the distance at
// which the last one is made, in even steps no shorter than a point may move.
GougeSpline StraightSpline(int samples) {
    GougeSpline spline(Vector3::Zero, true);
    const float length = 0.375f + 0.25f * static_cast<float>(samples - 2) + 0.05f;
    const int points = std::max(1, static_cast<int>(length / 0.36f));
    for (int i = 1; i <= points; ++i) {
        spline.AddPoint({0, 0, length * static_cast<float>(i) / static_cast<float>(points)});
    }
    return spline;
}

// One gouge's renderer on the shipped templates, driven here rather than by the frame loop.
class GougeRenderBench {
public:
    GougeRenderBench() {
        GougeRender::LoadMeshes();
        const engine::Ref<engine::Object> object = _harness.Build("Gouge", [](engine::Object&) {});
        _render = object->AddComponent<GougeRender>().Get();
        _render->SetEnabled(false);
        _render->SetSpline(_spline);
    }

    bool Ready() const { return GougeRender::MeshesLoaded(); }
    GougeRender& Render() { return *_render; }
    // The spline the renderer draws: a new state copied in is drawn on from where it was.
    GougeSpline& Spline() { return *_spline; }
    // Draws the spline again from its first sample.
    void Restart() { _render->SetSpline(_spline); }

private:
    engine::test::LogCapture _log;
    engine::test::Harness _harness{ShippedGameConfig()};
    std::shared_ptr<GougeSpline> _spline = std::make_shared<GougeSpline>(Vector3::Zero, true);
    GougeRender* _render = nullptr;
};

// Frames of a gouge growing from 20 to 40 samples, each with one sample more than the last.
void GougeRenderFrameWithOneNewSample(benchmark::State& state) {
    GougeRenderBench bench;
    if (!bench.Ready()) {
        state.SkipWithError("the gouge templates did not load");
        return;
    }
    constexpr int From = 20;
    std::vector<GougeSpline> growth;
    for (int samples = From; samples <= GougeSpline::MaxSamplesPerMesh; ++samples) {
        growth.push_back(StraightSpline(samples));
        if (growth.back().NumSamples() != samples) {
            state.SkipWithError("a stroke did not get the samples it was made for");
            return;
        }
    }
    std::size_t next = growth.size();
    for (auto _ : state) {
        if (next == growth.size()) {
            state.PauseTiming();
            bench.Spline() = growth[0];
            bench.Restart();
            bench.Render().OnFrame();
            next = 1;
            state.ResumeTiming();
        }
        state.PauseTiming();
        bench.Spline() = growth[next++];
        state.ResumeTiming();
        bench.Render().OnFrame();
    }
}
BENCHMARK(GougeRenderFrameWithOneNewSample)->Unit(benchmark::kMicrosecond);

void GougeRenderRebuildFortySamples(benchmark::State& state) {
    GougeRenderBench bench;
    if (!bench.Ready()) {
        state.SkipWithError("the gouge templates did not load");
        return;
    }
    bench.Spline() = StraightSpline(GougeSpline::MaxSamplesPerMesh);
    for (auto _ : state) {
        bench.Restart();
        bench.Render().OnFrame();
    }
}
BENCHMARK(GougeRenderRebuildFortySamples)->Unit(benchmark::kMicrosecond);

void GougeRenderFade(benchmark::State& state) {
    GougeRenderBench bench;
    if (!bench.Ready()) {
        state.SkipWithError("the gouge templates did not load");
        return;
    }
    bench.Spline() = StraightSpline(GougeSpline::MaxSamplesPerMesh);
    bench.Render().OnFrame();
    for (auto _ : state) {
        bench.Render().Fade(0.5f);
    }
}
BENCHMARK(GougeRenderFade)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace squelbo::bench
