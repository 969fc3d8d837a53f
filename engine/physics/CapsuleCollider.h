#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis; its height includes both caps, so below twice the radius it is
// a sphere. Scale stretches the height by the axis's scale and the radius by the larger of the
// other two.
class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return _Center; }
    void SetCenter(Vector3 center) { _Center = center; }
    float Radius() const { return _Radius; }
    void SetRadius(float radius) { _Radius = radius; }
    float Height() const { return _Height; }
    void SetHeight(float height) { _Height = height; }
    // 0 = x, 1 = y, 2 = z; other values read as y.
    int Direction() const { return _Direction >= 0 && _Direction <= 2 ? _Direction : 1; }
    // Rejects values other than 0, 1 and 2 with a logged error.
    void SetDirection(int axis);

    // The capsule in world space, from the current transform.
    WorldCapsule Capsule() const;

    Bounds WorldBounds() const override;
    WorldShape Shape() const override { return Capsule(); }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    friend void RegisterPhysicsTypes();
    Vector3 _Center;
    float _Radius = 0.5f;
    float _Height = 2;
    int _Direction = 1;
};

} // namespace engine
