/*
 * Builds planes with unit normals and intersects them with rays.
 */
#include "engine/math/Plane.h"

namespace engine {

// Normal is declared before Distance, so the dot product already uses the normalised member.
Plane::Plane(Vector3 normal, Vector3 point) : Normal(normal.Normalized()), Distance(-Vector3::Dot(Normal, point)) {}

Plane::Plane(Vector3 normal, float distance) : Normal(normal.Normalized()), Distance(distance) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(Normal, ray.Direction);
    if (Approx(along, 0)) {
        enter = 0;
        return false;
    }
    // Moving one unit along the ray changes the signed distance by along.
    enter = -GetDistanceToPoint(ray.Origin) / along;
    return enter > 0;
}

} // namespace engine
