#pragma once

// Elementary functions from + - * / and sqrt only, so that every machine computes the same bits
// (the C library's sin and exp may differ in the last place between libraries).
namespace artgen {

constexpr double Pi = 3.14159265358979323846;

double Sin(double x);
double Cos(double x);
double Exp(double x);
// Natural logarithm; x > 0.
double Ln(double x);

double Clamp(double x, double lo, double hi);
double Clamp01(double x);
double Lerp(double a, double b, double t);
// 0 at or below `edge0`, 1 at or above `edge1`, smooth in between (either order of edges).
double SmoothStep(double edge0, double edge1, double x);

} // namespace artgen
