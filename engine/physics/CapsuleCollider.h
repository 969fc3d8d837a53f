#pragma once

#include "engine/content/FieldList.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis; its height includes both caps, so below twice the radius it is
// a sphere. Scale stretches the height by the axis's scale and the radius by the larger of the
// other two.
class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    // 0 = x, 1 = y, 2 = z; other values read as y.
    int Direction() const { return _direction >= 0 && _direction <= 2 ? _direction : 1; }
    // Rejects values other than 0, 1 and 2 with a logged error.
    void SetDirection(int axis);

    // The capsule in world space, from the current transform.
    WorldCapsule Capsule() const;

    Bounds WorldBounds() const override;
    WorldShape Shape() const override { return Capsule(); }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) const override;

    template <engine::FieldListOf<CapsuleCollider> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, _center);
        ENGINE_FIELD(fields, _radius);
        ENGINE_FIELD(fields, _height);
        ENGINE_FIELD(fields, _direction);
    }

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

} // namespace engine
