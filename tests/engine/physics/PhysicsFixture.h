#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

// A headless engine with the trigger pass wired in, and builders for collider objects.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        RegisterPhysicsTypes();
        _triggers = std::make_shared<TriggerSystem>();
        _harness.GetEngine().AddSystem(_triggers);
    }

    World& GetWorld() { return _harness.GetWorld(); }

    Object& MakeObject(const std::string& name, Vector3 position, int layer = 0) {
        Object& object = *GetWorld().Create(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    CapsuleCollider& AddCapsule(Object& object, float radius, float height, bool trigger, bool body) {
        CapsuleCollider& capsule = *object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetIsTrigger(trigger);
        capsule.SetIsBody(body);
        return capsule;
    }

    // One fixed step per frame, so each frame is one trigger pass.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _harness.SetNextDelta(0.02);
            _harness.RunFrames(1);
        }
    }

    Harness _harness;
    std::shared_ptr<TriggerSystem> _triggers;
};

// A unit square in the z = 0 plane facing -z (clockwise seen from there), two triangles.
inline std::shared_ptr<Mesh> MakeSquare() {
    auto mesh = std::make_shared<Mesh>("square");
    const Vector3 vertices[] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

} // namespace engine::test
