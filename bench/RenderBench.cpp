#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// 2,000 boxes spread over a field, half of them one level down a parent, seen by three
// cameras (a perspective view, a second one turned away, and an orthographic overlay).
class CullingField {
public:
    CullingField() {
        engine::RegisterRenderTypes();
        _harness.GetEngine().AddSystem(_culling);
        MakeCamera("Main", {0, 5, -20}, engine::Quaternion::Euler(10, 0, 0), false);
        MakeCamera("Back", {0, 5, 60}, engine::Quaternion::Euler(0, 180, 0), false);
        MakeCamera("Overlay", {0, 0, -5}, engine::Quaternion::Identity, true);
        const auto mesh = engine::MeshPrimitives::Get("box");
        engine::Object* parent = nullptr;
        for (int i = 0; i < 2000; ++i) {
            const engine::Vector3 position(static_cast<float>(i % 50) * 2 - 50, 0, static_cast<float>(i / 50) * 2);
            const auto build = [&](engine::Object& root) {
                root.GetTransform().SetLocalPosition(position);
                root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
                root.AddComponent<engine::MeshRenderer>();
            };
            const engine::Ref<engine::Object> made = _harness.Build("Box" + std::to_string(i), build);
            if (i % 2 == 0) {
                parent = made.Get();
            } else {
                made->SetParent(parent);
            }
            // Every eighth parent moves, carrying its child: 250 renderers in all.
            if (i % 16 == 0) {
                _movers.push_back(made.Get());
                _homes.push_back(position);
            }
        }
    }

    engine::CullingSystem& Culling() { return *_culling; }

    // Sways the movers sideways, far enough for some to cross the views' edges.
    void Move(int frame) {
        const float sway = 3 * std::sin(static_cast<float>(frame) * 0.1f);
        for (std::size_t i = 0; i < _movers.size(); ++i) {
            _movers[i]->GetTransform().SetLocalPosition(_homes[i] + engine::Vector3(sway, 0, 0));
        }
    }

private:
    void MakeCamera(const char* name, engine::Vector3 position, engine::Quaternion rotation, bool orthographic) {
        _harness.Build(name, [&](engine::Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.GetTransform().SetLocalRotation(rotation);
            root.AddComponent<engine::Camera>()->Orthographic = orthographic;
        });
    }

    engine::test::Harness _harness;
    std::shared_ptr<engine::CullingSystem> _culling = std::make_shared<engine::CullingSystem>();
    std::vector<engine::Object*> _movers;
    std::vector<engine::Vector3> _homes;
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
