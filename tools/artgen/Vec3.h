#pragma once

#include <cmath>

namespace artgen {

// A point or direction in the engine's frame: x right, y up, z forward (left-handed), metres.
struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
};

inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }

// Zero stays zero.
inline Vec3 Normalised(const Vec3& v) {
    const double length = Length(v);
    return length > 1e-12 ? v * (1 / length) : Vec3{};
}

} // namespace artgen
