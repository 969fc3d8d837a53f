#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <iosfwd>
#include <optional>

namespace engine {

// Column-major 4x4 matrix acting on column vectors: element (row, col) is m[col * 4 + row], and the
// translation sits in column 3. Value-initialised matrices are all zeros; use Identity() for the unit one.
struct Matrix4x4 {
    float m[16] = {};

    static Matrix4x4 Identity();
    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 translation);
    // Any non-zero quaternion gives a pure rotation; it need not be unit length.
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // The top three rows of TRS, column by column (the bottom row is always 0, 0, 0, 1). TRS and
    // Rotate are made from it, so code keeping affine matrices gets the same numbers without a
    // 4x4 in between.
    static void AffineTRS(Vector3 translation, Quaternion rotation, Vector3 scale, float (&columns)[12]) {
        // Dividing by |q|^2 here is what lets a non-unit quaternion still give a pure rotation.
        const Quaternion q = rotation;
        const float sqrLength = Quaternion::Dot(q, q);
        const float s = sqrLength == 0 ? 0 : 2 / sqrLength;
        const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
        const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
        const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
        columns[0] = (1 - (yy + zz)) * scale.x;
        columns[1] = (xy + wz) * scale.x;
        columns[2] = (xz - wy) * scale.x;
        columns[3] = (xy - wz) * scale.y;
        columns[4] = (1 - (xx + zz)) * scale.y;
        columns[5] = (yz + wx) * scale.y;
        columns[6] = (xz + wy) * scale.z;
        columns[7] = (yz - wx) * scale.z;
        columns[8] = (1 - (xx + yy)) * scale.z;
        columns[9] = translation.x;
        columns[10] = translation.y;
        columns[11] = translation.z;
    }

    // Projections from a left-handed view space (camera looking along +z) into clip space with z in
    // [-1, 1], near plane at -1. Degenerate arguments give none from the Try forms, so a caller
    // can report them, and Identity from the others.
    static std::optional<Matrix4x4> TryPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static std::optional<Matrix4x4> TryOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view matrix of a camera at eye with the given rotation: the inverse of TRS(eye, rotation, One).
    static Matrix4x4 LookAtView(Vector3 eye, Quaternion rotation);

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);

    float Determinant() const;
    // General inverse; a singular matrix gives the all-zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: ignores the bottom row, which is cheaper when it is known to be (0, 0, 0, 1).
    // Inline with the next, as transforms call them per object and a call passes the vector
    // through memory.
    Vector3 MultiplyPoint3x4(Vector3 point) const { return MultiplyVector(point) + Vector3(m[12], m[13], m[14]); }
    // Directions: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Exact, element by element.
    bool operator==(const Matrix4x4&) const = default;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, Vector4 v);

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

} // namespace engine
