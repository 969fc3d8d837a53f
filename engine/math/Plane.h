#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(Normal, p) + Distance == 0; Normal is unit length, and the side it points to
// is the positive side.
struct Plane {
    Vector3 Normal;
    float Distance = 0;

    Plane() = default;
    Plane(Vector3 normal, Vector3 point);
    Plane(Vector3 normal, float distance);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(Normal, point) + Distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0; }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - Normal * GetDistanceToPoint(point); }

    // True when the ray meets the plane ahead of its origin. enter is the distance along the ray, which
    // is zero or negative when the meeting is at or behind the origin, and 0 for a parallel ray.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
