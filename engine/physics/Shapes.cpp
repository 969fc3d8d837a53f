/*
 * Holds the geometry behind trigger overlaps and ray casts, for capsules, oriented boxes and
 * single triangles. Overlap tests compare squared distances between capsule segments and boxes, or
 * look for a separating axis between two boxes. Ray tests on solids first reject by an enclosing
 * sphere, then solve for the entry point and its normal. Nothing here keeps state, and the solid
 * tests rely on unit ray directions and unit box axes.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float At(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Only rotates, so a position must have the box centre subtracted first, while a direction goes in
// as it is. Unit axes keep lengths unchanged.
Vector3 ToBoxFrame(const WorldBox& box, Vector3 v) {
    return {Vector3::Dot(v, box.Axes[0]), Vector3::Dot(v, box.Axes[1]), Vector3::Dot(v, box.Axes[2])};
}

float SqrDistancePointAabb(Vector3 p, Vector3 half) {
    float sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Only the part beyond the face counts, so a point inside gives 0. With a half-size of 1,
        // a point at 3 on one axis adds 2 * 2 = 4.
        const float excess = Abs(At(p, axis)) - At(half, axis);
        if (excess > 0) {
            sum += excess * excess;
        }
    }
    return sum;
}

// The support half-width of a box along an axis.
float Projection(const WorldBox& box, Vector3 axis) {
    // Taking absolute values picks the corner farthest along the axis, whichever way the box's own
    // axes point.
    return box.HalfExtents.x * Abs(Vector3::Dot(box.Axes[0], axis)) +
           box.HalfExtents.y * Abs(Vector3::Dot(box.Axes[1], axis)) +
           box.HalfExtents.z * Abs(Vector3::Dot(box.Axes[2], axis));
}

bool Separates(const WorldBox& first, const WorldBox& second, Vector3 axis, Vector3 offset) {
    // Near-parallel edge pairs give a vanishing cross product, which separates nothing new.
    if (axis.SqrLength() < 1e-12f) {
        return false;
    }
    // The axis need not be unit length, since its length scales both sides alike. The strict
    // comparison lets boxes that just touch count as overlapping.
    return Abs(Vector3::Dot(offset, axis)) > Projection(first, axis) + Projection(second, axis);
}

// Cheap rejection by a sphere around the solid before the exact test.
bool MissesSphere(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center, float radius) {
    const Vector3 offset = center - origin;
    const float along = Vector3::Dot(offset, direction);
    // Projected on the ray, the sphere lies wholly behind the origin or wholly past the end.
    if (along < -radius || along - radius > maxDistance) {
        return true;
    }
    // By Pythagoras the left side is the squared distance from the centre to the ray's line.
    return offset.SqrLength() - along * along > radius * radius;
}

// Solves the quadratic for a unit direction and takes the smaller root. From 5 units before the
// centre with radius 1, b is -5, c is 24 and h is 1, so entry is at 4.
std::optional<float> SphereEntry(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
    const Vector3 offset = origin - center;
    const float b = Vector3::Dot(direction, offset);
    const float c = offset.SqrLength() - radius * radius;
    const float h = b * b - c;
    if (h < 0) {
        return std::nullopt;
    }
    const float t = -b - Sqrt(h);
    // A negative smaller root means the origin is already inside the sphere or past it, and
    // neither counts as an entry.
    if (t < 0) {
        return std::nullopt;
    }
    return t;
}

} // namespace

Vector3 AxisColumn(const Matrix4x4& m, int axis) { return {m(0, axis), m(1, axis), m(2, axis)}; }

float SqrDistancePointSegment(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float length = ab.SqrLength();
    // The length here is squared, which is what the projection needs; a segment with equal ends
    // falls back to its point a.
    const float t = length > 0 ? Clamp01(Vector3::Dot(point - a, ab) / length) : 0.0f;
    return (point - (a + ab * t)).SqrLength();
}

// Finds the closest points p1 + d1 * s and p2 + d2 * t, with s and t held to 0..1. Segments shrunk
// to a point are split off first, because the general case divides by both squared lengths.
float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrLength();
    const float e = d2.SqrLength();
    const float f = Vector3::Dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= 0 && e <= 0) {
        return r.SqrLength();
    }
    if (a <= 0) {
        t = Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 0) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            // This equals a * e times the squared sine of the angle between the segments, so the
            // threshold scaled by a * e depends on the angle and not on the lengths.
            const float denominator = a * e - b * b;
            // Parallel segments: any start point works, the clamping below finds the closest.
            s = denominator > 1e-7f * a * e ? Clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                // Once t is clamped to an end, the old s no longer belongs to it and is solved
                // again for that fixed end point.
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

float SqrDistanceSegmentBox(Vector3 a, Vector3 b, const WorldBox& box) {
    const Vector3 start = ToBoxFrame(box, a - box.Center);
    const Vector3 delta = ToBoxFrame(box, b - a);
    // The squared distance is piecewise quadratic in t, with pieces bounded by the parameters
    // where the point crosses a face plane; minimise each piece exactly.
    float breaks[8] = {0, 1};
    // The two ends are already in. Three axes with two face planes each add at most six crossings,
    // which fills the eight places.
    int count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = At(delta, axis);
        if (d == 0) {
            continue;
        }
        for (const float bound : {-At(box.HalfExtents, axis), At(box.HalfExtents, axis)}) {
            // With half-sizes of 1 and a segment from x = -3 to x = 3 at y = 2, z = 0, the
            // crossings are at 2/6 and 4/6, giving breaks 0, 1/3, 2/3 and 1.
            const float t = (bound - At(start, axis)) / d;
            if (!(t > 0 && t < 1)) {
                continue;
            }
            // Insertion keeps the few breaks sorted.
            int slot = count++;
            for (; slot > 0 && breaks[slot - 1] > t; --slot) {
                breaks[slot] = breaks[slot - 1];
            }
            breaks[slot] = t;
        }
    }
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i + 1 < count; ++i) {
        const float t0 = breaks[i];
        const float t1 = breaks[i + 1];
        // No face plane is crossed within a piece, so its middle tells for the whole piece which
        // faces the segment is beyond.
        const float middle = 0.5f * (t0 + t1);
        float quadratic = 0;
        float linear = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float half = At(box.HalfExtents, axis);
            const float d = At(delta, axis);
            const float p = At(start, axis) + d * middle;
            if (p >= -half && p <= half) {
                continue;
            }
            const float bound = p < -half ? -half : half;
            quadratic += d * d;
            linear += d * (At(start, axis) - bound);
        }
        // This is the lowest point of the quadratic, held to the piece. A zero quadratic term
        // means the distance is constant there, so either end will do. In the example above the
        // first piece has terms 36 and -12, hence t = 1/3 and a squared distance of 1.
        const float t = quadratic > 0 ? Clamp(-linear / quadratic, t0, t1) : t0;
        best = Min(best, SqrDistancePointAabb(start + delta * t, box.HalfExtents));
    }
    return best;
}

bool Overlaps(const WorldCapsule& first, const WorldCapsule& second) {
    const float reach = first.Radius + second.Radius;
    return SqrDistanceSegmentSegment(first.A, first.B, second.A, second.B) <= reach * reach;
}

bool Overlaps(const WorldBox& box, const WorldCapsule& capsule) {
    return SqrDistanceSegmentBox(capsule.A, capsule.B, box) <= capsule.Radius * capsule.Radius;
}

// Two boxes are apart exactly when some axis separates them, and the candidates are the three face
// normals of each and the nine cross products of their edges. The cheaper face normals go first,
// and one separating axis ends the search.
bool Overlaps(const WorldBox& first, const WorldBox& second) {
    const Vector3 offset = second.Center - first.Center;
    for (int i = 0; i < 3; ++i) {
        if (Separates(first, second, first.Axes[i], offset) || Separates(first, second, second.Axes[i], offset)) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (Separates(first, second, Vector3::Cross(first.Axes[i], second.Axes[j]), offset)) {
                return false;
            }
        }
    }
    return true;
}

// Picks the exact test for the pair, swapping the arguments where needed because the mixed
// overload takes the box first. A collider without a solid overlaps nothing.
bool Overlaps(const WorldShape& first, const WorldShape& second) {
    if (const auto* capsule = std::get_if<WorldCapsule>(&first)) {
        if (const auto* other = std::get_if<WorldCapsule>(&second)) {
            return Overlaps(*capsule, *other);
        }
        if (const auto* box = std::get_if<WorldBox>(&second)) {
            return Overlaps(*box, *capsule);
        }
        return false;
    }
    if (const auto* box = std::get_if<WorldBox>(&first)) {
        if (const auto* capsule = std::get_if<WorldCapsule>(&second)) {
            return Overlaps(*box, *capsule);
        }
        if (const auto* other = std::get_if<WorldBox>(&second)) {
            return Overlaps(*box, *other);
        }
    }
    return false;
}

std::optional<SurfaceHit> RaycastCapsule(Vector3 origin, Vector3 direction, float maxDistance,
                                         const WorldCapsule& capsule) {
    const float radius = capsule.Radius;
    const Vector3 middle = (capsule.A + capsule.B) * 0.5f;
    if (MissesSphere(origin, direction, maxDistance, middle, radius + (capsule.B - middle).Length())) {
        return std::nullopt;
    }
    // The comparison is strict, so a ray starting exactly on the surface is not treated as inside.
    if (SqrDistancePointSegment(origin, capsule.A, capsule.B) < radius * radius) {
        return std::nullopt;
    }
    const Vector3 axis = capsule.B - capsule.A;
    const Vector3 fromA = origin - capsule.A;
    // This is the squared length, and the axis itself is not normalised. For a segment of length 2
    // it is 4, so y below runs from 0 at A to 4 at B, and y / axisLength gives the fraction along
    // it.
    const float axisLength = axis.SqrLength();
    const float alongDirection = Vector3::Dot(axis, direction);
    const float alongOrigin = Vector3::Dot(axis, fromA);
    float best = std::numeric_limits<float>::infinity();
    Vector3 normal;
    // The side: the infinite cylinder, kept where the entry lies between the cap centres.
    const float a = axisLength - alongDirection * alongDirection;
    // A ray nearly parallel to the axis would divide by almost nothing; it can only enter through
    // a cap, so the side is skipped.
    if (axisLength > 0 && a > 1e-9f * axisLength) {
        const float b = axisLength * Vector3::Dot(fromA, direction) - alongOrigin * alongDirection;
        const float c = axisLength * fromA.SqrLength() - alongOrigin * alongOrigin - radius * radius * axisLength;
        const float h = b * b - a * c;
        if (h >= 0) {
            const float t = (-b - std::sqrt(h)) / a;
            const float y = alongOrigin + t * alongDirection;
            if (t >= 0 && y >= 0 && y <= axisLength) {
                best = t;
                const Vector3 point = origin + direction * t;
                normal = (point - (capsule.A + axis * (y / axisLength))).Normalized();
            }
        }
    }
    for (const Vector3 center : {capsule.A, capsule.B}) {
        // Each cap is tested as a whole sphere. The part buried in the body is entered later than
        // the real surface, so keeping the smallest t discards it.
        if (const auto t = SphereEntry(origin, direction, center, radius); t && *t < best) {
            best = *t;
            normal = (origin + direction * *t - center).Normalized();
        }
    }
    if (!(best <= maxDistance)) {
        return std::nullopt;
    }
    return SurfaceHit{best, normal};
}

// Narrows the stretch of ray lying between each pair of opposite faces; what is left after three
// axes is the part inside the box. The entry face belongs to the axis entered last.
std::optional<SurfaceHit> RaycastBox(Vector3 origin, Vector3 direction, float maxDistance, const WorldBox& box) {
    if (MissesSphere(origin, direction, maxDistance, box.Center, box.HalfExtents.Length())) {
        return std::nullopt;
    }
    const Vector3 start = ToBoxFrame(box, origin - box.Center);
    const Vector3 delta = ToBoxFrame(box, direction);
    bool inside = true;
    float enter = -std::numeric_limits<float>::infinity();
    // Starting from maxDistance makes the final enter > exit test also drop boxes that lie too far
    // away.
    float exit = maxDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = At(box.HalfExtents, axis);
        const float o = At(start, axis);
        const float d = At(delta, axis);
        inside = inside && Abs(o) < half;
        // A ray parallel to this pair of faces is either outside them for good or not limited by
        // them, and dividing by d must be avoided.
        if (d == 0) {
            if (o < -half || o > half) {
                return std::nullopt;
            }
            continue;
        }
        // Min and Max put the two planes in order for either sign of d. With half 1, o = -5 and d
        // = 1 the crossings are 4 and 6.
        const float near = Min((-half - o) / d, (half - o) / d);
        const float far = Max((-half - o) / d, (half - o) / d);
        // On an exact tie, as at an edge, the earlier axis keeps the normal.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = Min(exit, far);
    }
    if (inside || enterAxis < 0 || enter < 0 || enter > exit) {
        return std::nullopt;
    }
    // The normal points against the ray along the entered axis.
    const float sign = At(delta, enterAxis) > 0 ? -1.0f : 1.0f;
    return SurfaceHit{enter, box.Axes[enterAxis] * sign};
}

// The Möller–Trumbore test: u and v are the hit's weights for v1 and v2, with the rest going to
// v0. The direction need not be unit length, and t is counted in multiples of it.
std::optional<float> RaycastTriangle(Vector3 origin, Vector3 direction, Vector3 v0, Vector3 v1, Vector3 v2,
                                     float maxT) {
    const Vector3 edge1 = v1 - v0;
    const Vector3 edge2 = v2 - v0;
    const Vector3 p = Vector3::Cross(direction, edge2);
    const float determinant = Vector3::Dot(edge1, p);
    // Positive when the ray meets the clockwise (front) side; zero for degenerate triangles.
    if (!(determinant > 0)) {
        return std::nullopt;
    }
    const float inverse = 1.0f / determinant;
    const Vector3 s = origin - v0;
    const float u = Vector3::Dot(s, p) * inverse;
    if (u < 0 || u > 1) {
        return std::nullopt;
    }
    const Vector3 q = Vector3::Cross(s, edge1);
    const float v = Vector3::Dot(direction, q) * inverse;
    // The two weights may not exceed 1 together, or the point lies beyond the edge from v1 to v2.
    if (v < 0 || u + v > 1) {
        return std::nullopt;
    }
    const float t = Vector3::Dot(edge2, q) * inverse;
    // A hit at exactly maxT is kept.
    if (t < 0 || t > maxT) {
        return std::nullopt;
    }
    return t;
}

} // namespace engine
