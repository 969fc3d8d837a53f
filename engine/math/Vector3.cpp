#include "engine/math/Vector3.h"

#include <ostream>

namespace engine {

Vector3 Vector3::Normalized() const {
    const float length = Length();
    if (length <= 1e-5f) return Zero;
    return *this / length;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.SqrLength();
    // The same cut-off as Normalized: below it the direction is noise.
    if (sqrLength <= 1e-10f) return Zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(Vector3 a, Vector3 b) {
    // atan2 of the cross and dot products stays accurate for nearly parallel vectors, where acos does not.
    return Atan2Deg(Cross(a, b).Length(), Dot(a, b));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrLength();
    if (sqrDistance == 0 || (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget * (maxDistanceDelta / Sqrt(sqrDistance));
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace engine
