#include "engine/math/Mathf.h"

#include <climits>
#include <limits>

namespace engine {
namespace {

// `whole` is already an integer value; anything outside int (or NaN, which fails both tests) is refused.
template <std::floating_point F>
int ToIntOrMin(F whole) {
    if (!(whole >= static_cast<F>(-2147483648.0) && whole < static_cast<F>(2147483648.0))) return INT_MIN;
    return static_cast<int>(whole);
}

template <std::floating_point F>
F RoundHalfEven(F value) {
    const F lower = std::floor(value);
    // Exact in binary floating point, so the comparison with one half is exact too.
    const F fraction = value - lower;
    if (fraction < static_cast<F>(0.5)) return lower;
    if (fraction > static_cast<F>(0.5)) return lower + 1;
    return std::fmod(lower, static_cast<F>(2)) == 0 ? lower : lower + 1;
}

} // namespace

float Repeat(float t, float length) {
    // Rounding can leave a tiny negative remainder or one equal to length; both are the start of the cycle.
    const float remainder = Clamp(t - Floor(t / length) * length, 0.0f, length);
    return remainder == length ? 0.0f : remainder;
}

bool Approx(float a, float b) {
    const float tolerance = Max(1e-6f * Max(Abs(a), Abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return Abs(b - a) < tolerance;
}

int FloorToInt(float value) { return ToIntOrMin(std::floor(value)); }
int FloorToInt(double value) { return ToIntOrMin(std::floor(value)); }
int CeilToInt(float value) { return ToIntOrMin(std::ceil(value)); }
int CeilToInt(double value) { return ToIntOrMin(std::ceil(value)); }
int TruncToInt(float value) { return ToIntOrMin(std::trunc(value)); }
int TruncToInt(double value) { return ToIntOrMin(std::trunc(value)); }

int RoundToIntHalfEven(float value) {
    if (!std::isfinite(value)) return INT_MIN;
    return ToIntOrMin(RoundHalfEven(value));
}

int RoundToIntHalfEven(double value) {
    if (!std::isfinite(value)) return INT_MIN;
    return ToIntOrMin(RoundHalfEven(value));
}

} // namespace engine
