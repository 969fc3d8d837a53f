/*
 * Computes sine, exponential and logarithm by first reducing the argument to a small range, where
 * a fixed number of series terms is enough, and then undoing the reduction.
 */
#include "Maths.h"

#include <cmath>

namespace artgen {
namespace {

constexpr double TwoPi = 2 * Pi;
constexpr double HalfPi = Pi / 2;
constexpr double Ln2 = 0.69314718055994530942;

// Taylor series about 0, exact to double precision for |x| <= pi/2.
double SinReduced(double x) {
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 11; ++n) {
        // Each term comes from the last one, so no factorials are needed: n = 1 turns x into -x^3
        // / 6.
        term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

} // namespace

double Sin(double x) {
    double r = x - std::floor(x / TwoPi + 0.5) * TwoPi;
    // Folds the angle into a quarter turn either side of 0 using sin(pi - r) = sin(r): 3 becomes
    // about 0.1416.
    if (r > HalfPi) {
        r = Pi - r;
    } else if (r < -HalfPi) {
        r = -Pi - r;
    }
    return SinReduced(r);
}

double Cos(double x) { return Sin(x + HalfPi); }

double Exp(double x) {
    if (x < -700) {
        return 0;
    }
    // Splits x into k * Ln2 + r with r at most half of Ln2 in size. For x = 1, k is 1 and r about
    // 0.307; the series gives about 1.359, and ldexp doubles it.
    const double k = std::floor(x / Ln2 + 0.5);
    const double r = x - k * Ln2;
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 16; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double Ln(double x) {
    int exponent = 0;
    const double mantissa = std::frexp(x, &exponent); // in [0.5, 1)
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 1/3.
    const double s = (mantissa - 1) / (mantissa + 1);
    const double s2 = s * s;
    double power = s;
    double sum = 0;
    for (int n = 0; n < 30; ++n) {
        sum += power / (2 * n + 1);
        power *= s2;
    }
    return 2 * sum + exponent * Ln2;
}

double Clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

double Clamp01(double x) { return Clamp(x, 0, 1); }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

double SmoothStep(double edge0, double edge1, double x) {
    // The edges must differ. Reversed edges make both differences negative, so the ratio still
    // runs from 0 to 1.
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

} // namespace artgen
