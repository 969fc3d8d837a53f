#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

engine::CapsuleCollider& AddCapsule(engine::World& world, Vector3 position, float radius, bool trigger) {
    engine::Object& object = *world.Create("Capsule");
    object.GetTransform().SetPosition(position);
    engine::CapsuleCollider& capsule = *object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(1.5f);
    capsule.SetIsTrigger(trigger);
    capsule.SetIsBody(!trigger);
    return capsule;
}

// One body at the origin and 40 trigger capsules in a ring about it, a few of them overlapping
// it, as monsters and gouge swings around the ball.
engine::CapsuleCollider& AddRingAboutBody(engine::World& world) {
    engine::CapsuleCollider& body = AddCapsule(world, {0, 0, 0}, 0.5f, false);
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 0.157f;
        const float distance = i % 8 == 0 ? 0.8f : 3.0f + static_cast<float>(i % 5);
        AddCapsule(world, {std::cos(angle) * distance, 0, std::sin(angle) * distance}, 0.4f, true);
    }
    return body;
}

void TriggerPass(benchmark::State& state) {
    engine::test::Harness harness;
    AddRingAboutBody(harness.GetWorld());
    engine::TriggerSystem triggers;
    triggers.OnTriggerPass();
    for (auto _ : state) {
        triggers.OnTriggerPass();
    }
    benchmark::DoNotOptimize(triggers.OverlapCount());
}
BENCHMARK(TriggerPass)->Unit(benchmark::kMicrosecond);

// The same ring with the body moving 3 m a pass (150 m/s), so every pair is swept.
void TriggerPassFastBody(benchmark::State& state) {
    engine::test::Harness harness;
    engine::CapsuleCollider& body = AddRingAboutBody(harness.GetWorld());
    body.SetHeight(1);
    engine::TriggerSystem triggers;
    triggers.OnTriggerPass();
    float z = -1.5f;
    for (auto _ : state) {
        z = z > 0 ? -1.5f : 1.5f;
        body.GetTransform().SetPosition({0, 0, z});
        triggers.OnTriggerPass();
    }
    benchmark::DoNotOptimize(triggers.OverlapCount());
}
BENCHMARK(TriggerPassFastBody)->Unit(benchmark::kMicrosecond);

// A bumpy 25 x 10 grid of quads: 500 triangles.
std::shared_ptr<engine::Mesh> MakeSheet() {
    auto mesh = std::make_shared<engine::Mesh>("sheet");
    std::vector<Vector3> vertices;
    for (int y = 0; y <= 10; ++y) {
        for (int x = 0; x <= 25; ++x) {
            vertices.push_back({x / 25.0f - 0.5f, y / 10.0f - 0.5f, 0.05f * std::sin(static_cast<float>(x + y))});
        }
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t y = 0; y < 10; ++y) {
        for (std::uint32_t x = 0; x < 25; ++x) {
            const std::uint32_t corner = y * 26 + x;
            triangles.insert(triangles.end(), {corner, corner + 26, corner + 27, corner, corner + 27, corner + 1});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// 200 colliders on a 20 x 10 grid of lanes, every tenth a 500-triangle mesh; the ray runs down
// one lane through several bounds before it reaches a mesh, like a tap on the wheel.
void RaycastAmongColliders(benchmark::State& state) {
    engine::test::Harness harness;
    engine::World& world = harness.GetWorld();
    const auto sheet = MakeSheet();
    for (int i = 0; i < 200; ++i) {
        const Vector3 position{static_cast<float>(i % 20) * 3.0f, static_cast<float>(i / 20) * 3.0f, 20.0f};
        engine::Object& object = *world.Create("Collider");
        object.GetTransform().SetPosition(position);
        object.SetLayer(i % 3 == 0 ? 12 : 14);
        switch (i % 10) {
        case 0: {
            object.GetTransform().SetLocalScale({2, 2, 2});
            object.AddComponent<engine::MeshCollider>()->SetMesh(sheet);
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4: object.AddComponent<engine::BoxCollider>(); break;
        default: object.AddComponent<engine::CapsuleCollider>(); break;
        }
    }
    const engine::Ray ray({30.2f, 12.1f, 0}, Vector3::Forward);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray, 100, 4096));
    }
}
BENCHMARK(RaycastAmongColliders)->Unit(benchmark::kMicrosecond);

} // namespace
