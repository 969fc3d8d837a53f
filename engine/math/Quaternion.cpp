#include "engine/math/Quaternion.h"

#include <ostream>

namespace engine {
namespace {

constexpr Quaternion Add(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Quaternion Times(Quaternion q, float factor) {
    return {q.x * factor, q.y * factor, q.z * factor, q.w * factor};
}
constexpr Vector3 VectorPart(Quaternion q) { return {q.x, q.y, q.z}; }

// The rotation whose matrix has these orthonormal columns (Shepperd's method: divide by the largest
// of the four candidates so that no component is recovered from a tiny square root).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    if (trace > 0) {
        const float s = Sqrt(trace + 1) * 2;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    }
    if (m00 > m11 && m00 > m22) {
        const float s = Sqrt(1 + m00 - m11 - m22) * 2;
        return {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const float s = Sqrt(1 + m11 - m00 - m22) * 2;
        return {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = Sqrt(1 + m22 - m00 - m11) * 2;
    return {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
}

float WrapDegrees(float degrees) { return Repeat(degrees, 360.0f); }

// Below this |cos pitch| (relative to |q|^2) the yaw terms are float noise, so yaw is read from
// entries that stay well defined at gimbal lock instead.
constexpr float GimbalLockCos = 1e-5f;

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero) return Identity;
    const float half = degrees * DEG2RAD * 0.5f;
    const Vector3 v = unit * Sin(half);
    return {v.x, v.y, v.z, Cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up) * AngleAxis(x, Vector3::Right) * AngleAxis(z, Vector3::Forward);
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries in homogeneous form: each is scaled by |q|^2, which atan2 cancels, so the
    // result does not depend on the quaternion being exactly unit length.
    const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
    const float r00 = ww + xx - yy - zz;
    const float r11 = ww - xx + yy - zz;
    const float r22 = ww - xx - yy + zz;
    const float r02 = 2 * (x * z + w * y);
    const float r10 = 2 * (x * y + w * z);
    const float r12 = 2 * (y * z - w * x);
    const float r20 = 2 * (x * z - w * y);
    // R = Ry * Rx * Rz gives r12 = -sin(pitch), r10 = cos(pitch) sin(roll), r11 = cos(pitch) cos(roll),
    // r02 = sin(yaw) cos(pitch), r22 = cos(yaw) cos(pitch); at gimbal lock r00 and r20 hold yaw - roll.
    const float cosPitch = Sqrt(r10 * r10 + r11 * r11);
    const float pitch = Atan2Deg(-r12, cosPitch);
    const bool locked = cosPitch <= GimbalLockCos * (xx + yy + zz + ww);
    const float yaw = locked ? Atan2Deg(-r20, r00) : Atan2Deg(r02, r22);
    // Roll is whatever turn about z remains once yaw and pitch are undone. Near gimbal lock the yaw
    // above carries noise that grows as 1/cos(pitch); taking roll from the remainder absorbs it, so the
    // angles still rebuild this rotation.
    const Quaternion rest = (AngleAxis(yaw, Vector3::Up) * AngleAxis(pitch, Vector3::Right)).Inverse() * *this;
    const float roll = 2 * Atan2Deg(rest.z, rest.w);
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero) return Identity;
    Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero) right = Vector3::Cross(Vector3::Forward, f).Normalized();
    if (right == Vector3::Zero) right = Vector3::Cross(Vector3::Right, f).Normalized();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero || b == Vector3::Zero) return Identity;
    const float cosine = Vector3::Dot(a, b);
    const Vector3 axis = Vector3::Cross(a, b);
    if (cosine < 0 && axis.SqrLength() < 1e-12f) {
        // Opposite directions: the cross product gives no axis, but any one at right angles to a will do.
        Vector3 perpendicular = Vector3::Cross(Vector3::Right, a);
        if (perpendicular.SqrLength() < 1e-6f) perpendicular = Vector3::Cross(Vector3::Up, a);
        return AngleAxis(180.0f, perpendicular);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised turns by the full angle between a and b.
    return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

Quaternion Quaternion::Inverse() const {
    const float sqrLength = Dot(*this, *this);
    if (sqrLength == 0) return Identity;
    return Times({-x, -y, -z, w}, 1 / sqrLength);
}

Quaternion Quaternion::Normalized() const {
    const float length = Sqrt(Dot(*this, *this));
    if (length <= 1e-5f) return Identity;
    return Times(*this, 1 / length);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float cosine = Dot(a, b);
    if (cosine < 0) {
        b = Times(b, -1);
        cosine = -cosine;
    }
    // Nearly equal: the sine below would vanish, and a normalised straight blend is indistinguishable.
    if (cosine > 0.9995f) return Add(a, Times(Add(b, Times(a, -1)), t)).Normalized();
    const float angle = Acos(cosine);
    const float sinAngle = Sin(angle);
    const Quaternion blended = Add(Times(a, Sin((1 - t) * angle) / sinAngle), Times(b, Sin(t * angle) / sinAngle));
    return blended.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn from a to b; atan2 keeps small angles accurate and |w| picks the shorter way round.
    const Quaternion delta = a.Inverse() * b;
    return 2 * Atan2Deg(VectorPart(delta).Length(), Abs(delta.w));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const Vector3 v = VectorPart(q);
    const float sinHalf = v.Length();
    if (sinHalf <= 1e-6f) {
        degrees = 0;
        axis = Vector3::Right;
        return;
    }
    axis = v / sinHalf;
    degrees = WrapDegrees(2 * Atan2Deg(sinHalf, q.w));
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
