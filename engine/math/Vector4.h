/*
 * Provides a four-component float vector with inline constexpr arithmetic that treats w like the
 * other three components. Vector3 values enter with an explicit w and leave through ToVector3,
 * which discards it. Unlike Vector2 and Vector3, comparison here has no tolerance, so results that
 * differ only by rounding are unequal.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

// Homogeneous coordinates and matrix rows or columns.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    // Default construction therefore equals Zero, unlike Quaternion, whose w starts at 1.
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // In homogeneous use, w = 1 marks a position, which translation moves, and w = 0 a direction,
    // which it does not.
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    static const Vector4 Zero;

    // Drops w without dividing by it: {2, 4, 6, 2} gives {2, 4, 6}, not {1, 2, 3}. Divide by w
    // first when a perspective result is wanted.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    constexpr Vector4& operator+=(Vector4 other) {
        x += other.x;
        y += other.y;
        z += other.z;
        w += other.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        w -= other.w;
        return *this;
    }
    constexpr Vector4& operator*=(float factor) {
        x *= factor;
        y *= factor;
        z *= factor;
        w *= factor;
        return *this;
    }
    constexpr Vector4& operator/=(float divisor) {
        x /= divisor;
        y /= divisor;
        z /= divisor;
        w /= divisor;
        return *this;
    }

    // Exact, component by component: these carry matrix data, where a tolerance would hide errors.
    constexpr bool operator==(const Vector4&) const = default;
};

inline constexpr Vector4 Vector4::Zero{0, 0, 0, 0};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float factor) {
    return {v.x * factor, v.y * factor, v.z * factor, v.w * factor};
}
constexpr Vector4 operator*(float factor, Vector4 v) { return v * factor; }
// Scales w as well, so dividing by v.w leaves w at 1 when it is finite and nonzero.
constexpr Vector4 operator/(Vector4 v, float divisor) {
    return {v.x / divisor, v.y / divisor, v.z / divisor, v.w / divisor};
}

std::ostream& operator<<(std::ostream& out, Vector4 v);

} // namespace engine
