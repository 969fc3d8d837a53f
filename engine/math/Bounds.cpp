/*
 * Treats a box as a centre plus half-size for storage and as low and high corners for most of the
 * work. Growing to fit a point or another box takes the corners, widens them and hands them to
 * SetMinMax, which converts back. The containment, overlap and ray queries compare corners and
 * leave the box as it was, while Transformed works on centre and extents directly.
 */
#include "engine/math/Bounds.h"

#include <limits>
#include <utility>
#include <ostream>

namespace engine {

// Corners 2 and 6 on an axis give extent 2 and centre 4. A min above max leaves a negative extent
// there, and Contains is then false for every point.
void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    Extents = (max - min) * 0.5f;
    Center = min + Extents;
}

// The current box takes part even at zero size: one sitting at 0 and grown to 4 spans 0 to 4.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

// A negative amount shrinks the box and is not limited: size 2 expanded by -4 ends with extent -1.
void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    Extents += {half, half, half};
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 low = Min();
    const Vector3 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 low = Min();
    const Vector3 high = Max();
    const Vector3 otherLow = other.Min();
    const Vector3 otherHigh = other.Max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

// Clips the ray against the pair of planes on each axis, keeping the latest entry and the earliest
// exit. With z faces at -1 and 1, an origin at z -5 and direction +z, entry is 4 and exit is 6.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0;
    const Vector3 low = Min();
    const Vector3 high = Max();
    const float origin[3] = {ray.Origin.x, ray.Origin.y, ray.Origin.z};
    const float direction[3] = {ray.Direction.x, ray.Direction.y, ray.Direction.z};
    const float slabLow[3] = {low.x, low.y, low.z};
    const float slabHigh[3] = {high.x, high.y, high.z};
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            // Parallel to this slab: dividing would give 0 * infinity for an origin on a face.
            if (origin[axis] < slabLow[axis] || origin[axis] > slabHigh[axis]) return false;
            continue;
        }
        float near = (slabLow[axis] - origin[axis]) / direction[axis];
        float far = (slabHigh[axis] - origin[axis]) / direction[axis];
        // A negative direction meets the high face first, so the two are put in order.
        if (near > far) std::swap(near, far);
        entry = engine::Max(entry, near);
        exit = engine::Min(exit, far);
    }
    if (entry > exit || exit < 0) return false;
    // A negative entry means the ray starts inside, which counts as distance 0.
    distance = engine::Max(entry, 0.0f);
    return true;
}

Bounds Bounds::Transformed(const Bounds& local, const Matrix4x4& m) {
    // Each world extent is the sum of the local extents weighted by |m|: the corner that is furthest
    // along a world axis takes the sign of every term (Arvo's method, the same box as the eight corners).
    const Vector3 e = local.Extents;
    Bounds result;
    // Only the centre takes the translation. Transform from the local box each time, since feeding
    // a turned box back in keeps growing it.
    result.Center = m.MultiplyPoint3x4(local.Center);
    result.Extents = {Abs(m(0, 0)) * e.x + Abs(m(0, 1)) * e.y + Abs(m(0, 2)) * e.z,
                      Abs(m(1, 0)) * e.x + Abs(m(1, 1)) * e.y + Abs(m(1, 2)) * e.z,
                      Abs(m(2, 0)) * e.x + Abs(m(2, 1)) * e.y + Abs(m(2, 2)) * e.z};
    return result;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Bounds(center " << bounds.Center << ", extents " << bounds.Extents << ')';
}

} // namespace engine
