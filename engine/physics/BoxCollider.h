#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size about a local centre, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _Center; }
    void SetCenter(Vector3 center) { _Center = center; }
    Vector3 Size() const { return _Size; }
    void SetSize(Vector3 size) { _Size = size; }

    // The box in world space, from the current transform.
    WorldBox Box() const;

    Bounds WorldBounds() const override;
    WorldShape Shape() const override { return Box(); }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    friend void RegisterPhysicsTypes();
    Vector3 _Center;
    Vector3 _Size = Vector3::One;
};

} // namespace engine
