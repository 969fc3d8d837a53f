#pragma once

#include <cmath>
#include <concepts>

namespace engine {

inline constexpr float PI = 3.1415927f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

// Raw float maths, angles in radians.
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float value) { return std::asin(value); }
inline float Acos(float value) { return std::acos(value); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Sqrt(float value) { return std::sqrt(value); }
inline float Pow(float base, float exponent) { return std::pow(base, exponent); }
inline float Abs(float value) { return std::fabs(value); }
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }

// The integer overloads are templates so that a mixed call such as Min(speed, 0) still resolves to the
// float overload instead of being ambiguous.
template <std::integral T>
constexpr T Min(T a, T b) { return a < b ? a : b; }
template <std::integral T>
constexpr T Max(T a, T b) { return a > b ? a : b; }

// Angles in degrees.
inline float SinDeg(float degrees) { return Sin(degrees * DEG2RAD); }
inline float CosDeg(float degrees) { return Cos(degrees * DEG2RAD); }
inline float TanDeg(float degrees) { return Tan(degrees * DEG2RAD); }
inline float AcosDeg(float value) { return Acos(value) * RAD2DEG; }
inline float Atan2Deg(float y, float x) { return Atan2(y, x) * RAD2DEG; }

// The test order matters: NaN passes through, and lo wins when lo > hi.
constexpr float Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
template <std::integral T>
constexpr T Clamp(T value, T lo, T hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, as a clamped fraction; 0 when the range is empty.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// 1 for zero, so a sign can always be used as a multiplier.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Steps from current towards target by at most maxDelta without overshooting; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length).
float Repeat(float t, float length);

// Equal within a millionth of the larger magnitude; near zero only the tiniest subnormals count as equal.
bool Approx(float a, float b);

// Exact within int; NaN, infinities and results outside int give INT_MIN.
int FloorToInt(float value);
int FloorToInt(double value);
int CeilToInt(float value);
int CeilToInt(double value);
int TruncToInt(float value);
int TruncToInt(double value);
// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
int RoundToIntHalfEven(float value);
int RoundToIntHalfEven(double value);

} // namespace engine
