#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

// Axis-aligned box, stored as centre and half-size.
struct Bounds {
    Vector3 Center;
    Vector3 Extents;

    Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : Center(center), Extents(size * 0.5f) {}

    Vector3 Size() const { return Extents * 2.0f; }
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Grow just enough to include the point or box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grow the size by amount on every axis (the extents by half of it).
    void Expand(float amount);

    // Inclusive: points on the faces are inside, and boxes that only touch intersect.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // On a hit, distance is how far along the ray it enters the box, 0 when the origin is inside.
    // Misses, including boxes wholly behind the origin, return false with distance 0.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // The world box enclosing the eight corners of local transformed by m, taken as an affine transform.
    static Bounds Transformed(const Bounds& local, const Matrix4x4& m);

    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

} // namespace engine
