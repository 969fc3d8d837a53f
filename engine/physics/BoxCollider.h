#pragma once

#include "engine/content/FieldList.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size about a local centre, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    // The box in world space, from the current transform.
    WorldBox Box() const;

    Bounds WorldBounds() const override;
    WorldShape Shape() const override { return Box(); }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) const override;

    template <engine::FieldListOf<BoxCollider> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, _center);
        ENGINE_FIELD(fields, _size);
    }

private:
    Vector3 _center;
    Vector3 _size = Vector3::One;
};

} // namespace engine
