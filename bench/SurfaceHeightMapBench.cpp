#include "gouge/GougeSection.h"
#include "hill/SurfaceHeightMap.h"

#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using squelbo::SurfaceHeightMap;
using engine::Vector3;

// A round groove stamp, deepest (0.2) at its centre and flat (1) at its rim.
std::shared_ptr<engine::Texture> BowlStamp(int size) {
    auto texture = engine::Texture::Create("Bowl", size, size);
    const float centre = static_cast<float>(size - 1) / 2;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float distance = std::hypot(static_cast<float>(i) - centre, static_cast<float>(j) - centre) / centre;
            texture->SetPixel(i, j, engine::Colour(std::min(1.0f, 0.2f + 0.8f * distance), 0, 0));
        }
    }
    return texture;
}

// A 1 m section down the hill ahead of the ball, 25 stamps of 26 x 26 cells, with a listener.
// Arg 0 presses flat ground each time (the reset is not timed); 1 presses the same groove again,
// where every comparison finds the ground already as low.
void AddGougeSection(benchmark::State& state) {
    SurfaceHeightMap map;
    const engine::ScopedConnection listening =
        SurfaceHeightMap::SurfaceHeightsChangedEvent.SubscribeScoped([](engine::Rect, squelbo::HeightMapArea) {});
    const squelbo::GougeSection section({0, 0, 1}, {0.3f, 0, 2}, BowlStamp(26));
    const bool flat = state.range(0) == 0;
    map.AddGougeSection(section);
    for (auto _ : state) {
        if (flat) {
            state.PauseTiming();
            map.ResetAroundTumbix(Vector3::Zero);
            state.ResumeTiming();
        }
        map.AddGougeSection(section);
        benchmark::DoNotOptimize(map.GetHeight(538, 205));
    }
}
BENCHMARK(AddGougeSection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The window moves one cell and back again: arg 0 down the hill (a row enters), 1 across (a
// column enters).
void MoveOneCell(benchmark::State& state) {
    SurfaceHeightMap map;
    const float cell = 1 / SurfaceHeightMap::HeightsPerMeter;
    const Vector3 step = state.range(0) == 0 ? Vector3(0, 0, cell) : Vector3(cell, 0, 0);
    bool out = true;
    for (auto _ : state) {
        map.MoveWithTumbix(out ? step : Vector3::Zero);
        out = !out;
        benchmark::DoNotOptimize(map.GetHeight(0, 0));
    }
}
BENCHMARK(MoveOneCell)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
