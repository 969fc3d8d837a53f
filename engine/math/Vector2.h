/*
 * Provides a two-component float vector whose arithmetic is inline and mostly constexpr, while the
 * normalising, distance, clamped blend, angle and printing functions are only declared here.
 * Values are passed and returned by copy; only the compound assignments change a vector in place.
 * Equality is approximate, whereas SqrLength and Dot work on the raw components.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <iosfwd>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // A static member of the enclosing type cannot be defined while that type is incomplete, so
    // these constants get their values after the struct.
    static const Vector2 Zero;
    static const Vector2 One;
    static const Vector2 Up;
    static const Vector2 Down;
    static const Vector2 Right;
    static const Vector2 Left;

    // Avoids the square root when only comparing lengths, provided the limit is squared too: {3,
    // 4} gives 25, to be tested against 5 * 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return Sqrt(SqrLength()); }
    // Zero for vectors too short to have a meaningful direction (length <= 1e-5).
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // Defined after the free operators because its body uses them.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector2 a, Vector2 b);

    constexpr Vector2& operator+=(Vector2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    // A zero divisor is not checked and yields infinities or NaNs under IEEE arithmetic.
    constexpr Vector2& operator/=(float divisor) {
        x /= divisor;
        y /= divisor;
        return *this;
    }
};

inline constexpr Vector2 Vector2::Zero{0, 0};
inline constexpr Vector2 Vector2::One{1, 1};
inline constexpr Vector2 Vector2::Up{0, 1};
inline constexpr Vector2 Vector2::Down{0, -1};
inline constexpr Vector2 Vector2::Right{1, 0};
inline constexpr Vector2 Vector2::Left{-1, 0};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float factor) { return {v.x * factor, v.y * factor}; }
constexpr Vector2 operator*(float factor, Vector2 v) { return v * factor; }
constexpr Vector2 operator/(Vector2 v, float divisor) { return {v.x / divisor, v.y / divisor}; }

// Equal when closer than 1e-5, which absorbs the rounding of ordinary arithmetic.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrLength() < 9.9999994e-11f; }
// Shares the tolerance of ==, so vectors 5e-6 apart do not count as different.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

// t outside [0, 1] extrapolates: from {0, 0} to {10, 4}, 1.5 gives {15, 6}.
constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

std::ostream& operator<<(std::ostream& out, Vector2 v);

} // namespace engine
