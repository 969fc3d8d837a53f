#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/test/Harness.h"

#include <string>
#include <vector>

namespace bench {

// The parents that move in a busy run, each carrying its child, with where they stand at rest.
struct BoxFieldMovers {
    std::vector<engine::Object*> Objects;
    std::vector<engine::Vector3> Homes;
};

// 2,000 boxes spread over a field, half of them one level down a parent, seen by three cameras
// (a perspective view, a second one turned away, and an orthographic overlay). Every eighth
// parent is listed as a mover: 250 renderers in all.
inline BoxFieldMovers BuildBoxField(engine::test::Harness& harness) {
    engine::RegisterRenderTypes();
    const auto camera = [&](const char* name, engine::Vector3 position, engine::Quaternion rotation, bool orthographic) {
        harness.Build(name, [&](engine::Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.GetTransform().SetLocalRotation(rotation);
            root.AddComponent<engine::Camera>()->Orthographic = orthographic;
        });
    };
    camera("Main", {0, 5, -20}, engine::Quaternion::Euler(10, 0, 0), false);
    camera("Back", {0, 5, 60}, engine::Quaternion::Euler(0, 180, 0), false);
    camera("Overlay", {0, 0, -5}, engine::Quaternion::Identity, true);
    const auto mesh = engine::MeshPrimitives::Get("box");
    BoxFieldMovers movers;
    engine::Object* parent = nullptr;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector3 position(static_cast<float>(i % 50) * 2 - 50, 0, static_cast<float>(i / 50) * 2);
        const auto build = [&](engine::Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            root.AddComponent<engine::MeshRenderer>();
        };
        const engine::Ref<engine::Object> made = harness.Build("Box" + std::to_string(i), build);
        if (i % 2 == 0) {
            parent = made.Get();
        } else {
            made->SetParent(parent);
        }
        if (i % 16 == 0) {
            movers.Objects.push_back(made.Get());
            movers.Homes.push_back(position);
        }
    }
    return movers;
}

} // namespace bench
