#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

// Unit quaternion rotations. Angles are in degrees; a positive turn is clockwise as seen from the tip of
// the axis, so one about Up takes Forward to Right and one about Right takes Forward to Down.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion Identity;

    // The axis need not be unit length; a zero axis gives Identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Roll about z first, then pitch about x, then yaw about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    // The inverse of Euler, each angle in [0, 360). At gimbal lock (pitch +-90) yaw and roll turn about the
    // same axis, so the whole turn is reported as yaw and roll comes out as (nearly) 0.
    Vector3 EulerAngles() const;
    // Local +z along forward and local +y as close to up as possible. A zero forward gives Identity;
    // when forward is parallel to up, Forward (or Right, if that is parallel too) stands in for up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    // Rotation taking the direction of from onto the direction of to, by the shortest arc.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Also correct for quaternions that are not unit length; the zero quaternion gives Identity.
    Quaternion Inverse() const;
    // Identity when the length is too small to carry a rotation.
    Quaternion Normalized() const;
    // t is clamped to [0, 1]; the path is always the shorter of the two arcs.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The smallest turn, in degrees [0, 180], between the two orientations.
    static float Angle(Quaternion a, Quaternion b);
    // degrees in [0, 360); for a rotation of zero the axis is Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
};

inline constexpr Quaternion Quaternion::Identity{0, 0, 0, 1};

// Composition: (a * b) * v == a * (b * v), so b is applied first.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Turns v by q, which must be unit length.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part: q v q^-1 without forming the matrix.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Component-wise within the same 1e-5 distance as the vectors. q and -q are the same rotation but
// compare unequal; use Quaternion::Angle to compare orientations.
constexpr bool operator==(Quaternion a, Quaternion b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    const float dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < 9.9999994e-11f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, Quaternion q);

} // namespace engine
