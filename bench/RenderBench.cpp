#include "BoxField.h"

#include "engine/render/CullingSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// The box field under its own culling system.
class CullingField {
public:
    CullingField() : _movers(bench::BuildBoxField(_harness)) { _harness.GetEngine().AddSystem(_culling); }

    engine::CullingSystem& Culling() { return *_culling; }

    // Sways the movers sideways, far enough for some to cross the views' edges.
    void Move(int frame) {
        const float sway = 3 * std::sin(static_cast<float>(frame) * 0.1f);
        for (std::size_t i = 0; i < _movers.Objects.size(); ++i) {
            _movers.Objects[i]->GetTransform().SetLocalPosition(_movers.Homes[i] + engine::Vector3(sway, 0, 0));
        }
    }

private:
    engine::test::Harness _harness;
    std::shared_ptr<engine::CullingSystem> _culling = std::make_shared<engine::CullingSystem>();
    bench::BoxFieldMovers _movers;
};

void CullTwoThousandRenderersThreeCameras(benchmark::State& state) {
    CullingField field;
    for (auto _ : state) {
        field.Culling().Cull();
        benchmark::DoNotOptimize(field.Culling().Passes().data());
    }
    state.counters["visible"] = static_cast<double>(field.Culling().Passes()[0].Visible.size());
}
BENCHMARK(CullTwoThousandRenderersThreeCameras)->Unit(benchmark::kMicrosecond);

// The same field in a busy run: 250 of the renderers move every frame.
void CullTwoThousandRenderersThreeCamerasWithMovers(benchmark::State& state) {
    CullingField field;
    int frame = 0;
    for (auto _ : state) {
        field.Move(++frame);
        field.Culling().Cull();
        benchmark::DoNotOptimize(field.Culling().Passes().data());
    }
    state.counters["visible"] = static_cast<double>(field.Culling().Passes()[0].Visible.size());
}
BENCHMARK(CullTwoThousandRenderersThreeCamerasWithMovers)->Unit(benchmark::kMicrosecond);

} // namespace
