#include "engine/math/Vector2.h"

#include <ostream>

namespace engine {

Vector2 Vector2::Normalized() const {
    const float length = Length();
    if (length <= 1e-5f) return Zero;
    return *this / length;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float Vector2::Angle(Vector2 a, Vector2 b) {
    // atan2 of the cross and dot products stays accurate for nearly parallel vectors, where acos does not.
    const float cross = a.x * b.y - a.y * b.x;
    return Atan2Deg(Abs(cross), Dot(a, b));
}

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << '(' << v.x << ", " << v.y << ')'; }

} // namespace engine
