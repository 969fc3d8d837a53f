/*
 * Turns a local radius, height and axis into a world segment with a radius, which both the bounds
 * and the raycast are built on.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Logger::Instance().Write(LogLevel::Error, "CapsuleCollider: direction must be 0, 1 or 2, not " + std::to_string(axis),
                                 GetObject().Name());
        return;
    }
    _direction = axis;
}

WorldCapsule CapsuleCollider::Capsule() const {
    const Placement placement = WorldPlacement(_center);
    // Read through Direction(), since the content field can hold a value SetDirection would
    // refuse, which would index outside the scales.
    const int axis = Direction();
    const float radiusScale = Max(placement.Scales[(axis + 1) % 3], placement.Scales[(axis + 2) % 3]);
    const float radius = Max(_radius, 0.0f) * radiusScale;
    // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. When
    // the caps take up the whole height it is 0 and both ends meet.
    const float half = Max(0.0f, Max(_height, 0.0f) * placement.Scales[axis] * 0.5f - radius);
    const Vector3 offset = placement.Directions[axis] * half;
    return {placement.Origin - offset, placement.Origin + offset, radius};
}

Bounds CapsuleCollider::WorldBounds() const {
    const WorldCapsule capsule = Capsule();
    const Vector3 reach(capsule.Radius, capsule.Radius, capsule.Radius);
    Bounds bounds;
    bounds.SetMinMax(Vector3::Min(capsule.A, capsule.B) - reach, Vector3::Max(capsule.A, capsule.B) + reach);
    return bounds;
}

std::optional<SurfaceHit> CapsuleCollider::Raycast(const Ray& ray, float maxDistance) const {
    return RaycastCapsule(ray.Origin, ray.Direction, maxDistance, Capsule());
}

} // namespace engine
