/*
 * Works out the box's world shape from the current transform on each call and caches nothing.
 * Raycasts test the turned box, while the bounds come from transforming the local box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Object.h"

namespace engine {

WorldBox BoxCollider::Box() const {
    const Placement placement = WorldPlacement(_center);
    WorldBox box;
    box.Center = placement.Origin;
    for (int axis = 0; axis < 3; ++axis) {
        box.Axes[axis] = placement.Directions[axis];
    }
    // Abs makes a negative size count as its positive: -2 at scale 3 gives a half extent of 3.
    box.HalfExtents = {Abs(_size.x) * 0.5f * placement.Scales[0], Abs(_size.y) * 0.5f * placement.Scales[1],
                       Abs(_size.z) * 0.5f * placement.Scales[2]};
    return box;
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds::Transformed(Bounds(_center, _size), GetTransform().LocalToWorld());
}

std::optional<SurfaceHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    return RaycastBox(ray.Origin, ray.Direction, maxDistance, Box());
}

} // namespace engine
