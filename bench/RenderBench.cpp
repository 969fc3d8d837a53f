#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 2,000 boxes spread over a field, half of them one level down a parent, seen by three
// cameras (a perspective view, a second one turned away, and an orthographic overlay).
void CullTwoThousandRenderersThreeCameras(benchmark::State& state) {
    engine::test::Harness harness;
    engine::RegisterRenderTypes();
    auto culling = std::make_shared<engine::CullingSystem>();
    harness.GetEngine().AddSystem(culling);
    const auto makeCamera = [&harness](const char* name, engine::Vector3 position, engine::Quaternion rotation,
                                       bool orthographic) {
        harness.Build(name, [&](engine::Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.GetTransform().SetLocalRotation(rotation);
            root.AddComponent<engine::Camera>()->Orthographic = orthographic;
        });
    };
    makeCamera("Main", {0, 5, -20}, engine::Quaternion::Euler(10, 0, 0), false);
    makeCamera("Back", {0, 5, 60}, engine::Quaternion::Euler(0, 180, 0), false);
    makeCamera("Overlay", {0, 0, -5}, engine::Quaternion::Identity, true);
    const auto mesh = engine::MeshPrimitives::Get("box");
    engine::Object* parent = nullptr;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector3 position(static_cast<float>(i % 50) * 2 - 50, 0, static_cast<float>(i / 50) * 2);
        const engine::Ref<engine::Object> made = harness.Build("Box" + std::to_string(i), [&](engine::Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            root.AddComponent<engine::MeshRenderer>();
        });
        if (i % 2 == 0) {
            parent = made.Get();
        } else {
            made->SetParent(parent);
        }
    }
    for (auto _ : state) {
        culling->Cull();
        benchmark::DoNotOptimize(culling->Passes().data());
    }
    state.counters["visible"] = static_cast<double>(culling->Passes()[0].Visible.size());
}
BENCHMARK(CullTwoThousandRenderersThreeCameras)->Unit(benchmark::kMicrosecond);

} // namespace
