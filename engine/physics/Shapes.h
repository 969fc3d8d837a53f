#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <variant>

namespace engine {

// A capsule in world space: every point within Radius of the segment A-B (a sphere when A == B).
struct WorldCapsule {
    Vector3 A;
    Vector3 B;
    float Radius = 0;
};

// An oriented box in world space: unit Axes and the half-size along each.
struct WorldBox {
    Vector3 Center;
    Vector3 Axes[3] = {Vector3::Right, Vector3::Up, Vector3::Forward};
    Vector3 HalfExtents;
};

// What a collider offers to overlap tests; mesh colliders offer none.
using WorldShape = std::variant<std::monostate, WorldCapsule, WorldBox>;

// Where a ray first enters a surface, Distance along a unit direction.
struct SurfaceHit {
    float Distance = 0;
    Vector3 Normal;
};

// The column of an affine matrix for a local axis (0 = x, 1 = y, 2 = z): its length is the scale.
Vector3 AxisColumn(const Matrix4x4& m, int axis);

float SqrDistancePointSegment(Vector3 point, Vector3 a, Vector3 b);
float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
float SqrDistanceSegmentBox(Vector3 a, Vector3 b, const WorldBox& box);

// Touching shapes overlap.
bool Overlaps(const WorldCapsule& first, const WorldCapsule& second);
bool Overlaps(const WorldBox& box, const WorldCapsule& capsule);
bool Overlaps(const WorldBox& first, const WorldBox& second);
bool Overlaps(const WorldShape& first, const WorldShape& second);

// Ray tests take a unit direction and report the entry within maxDistance; a ray starting inside
// the solid does not hit it, as a ray cast from within a volume should find what lies beyond.
std::optional<SurfaceHit> RaycastCapsule(Vector3 origin, Vector3 direction, float maxDistance,
                                         const WorldCapsule& capsule);
std::optional<SurfaceHit> RaycastBox(Vector3 origin, Vector3 direction, float maxDistance, const WorldBox& box);

// Hits only the front face (clockwise as the ray's origin sees it). Returns the ray parameter.
std::optional<float> RaycastTriangle(Vector3 origin, Vector3 direction, Vector3 v0, Vector3 v1, Vector3 v2,
                                     float maxT);

} // namespace engine
