/*
 * Builds transform and projection matrices, inverts and transposes them, and multiplies them with
 * each other and with vectors. Rotations and full transforms share the AffineTRS arithmetic, and
 * the view matrix is built on Rotate. The plain projection builders wrap the Try forms and fall
 * back to identity. Determinant and Inverse share one set of 2x2 minors, so both judge a matrix by
 * the same determinant.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i) result(i, i) = 1;
    return result;
}

// AffineTRS packs three floats per column, while the matrix holds four, so the values are copied
// across one by one. For example, translation.x at columns[9] lands at (0, 3).
Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    float columns[12];
    AffineTRS(translation, rotation, scale, columns);
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) {
            result(row, col) = columns[col * 3 + row];
        }
    }
    // The copy leaves the bottom row at zero; this 1 lets points pick up the translation and keep
    // w at 1.
    result(3, 3) = 1;
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 translation) {
    Matrix4x4 result = Identity();
    // SetColumn overwrites all four elements, so the bottom 1 from Identity has to be given again.
    result.SetColumn(3, {translation, 1});
    return result;
}

// A scale of one multiplies each term by one, which changes no bit.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::Zero, q, Vector3::One); }

// A zero in any component makes the matrix singular, and Inverse then returns all zeros.
Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 result;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    result(3, 3) = 1;
    return result;
}

std::optional<Matrix4x4> Matrix4x4::TryPerspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // A 90 degree field of view gives 1. Zero degrees gives infinity and angles somewhat past 180
    // a negative value, both refused below.
    const float cotHalfFov = 1 / TanDeg(fovYDegrees * 0.5f);
    // Only equal depth planes are refused; their order and sign are not checked.
    if (aspect == 0 || zNear == zFar || !std::isfinite(cotHalfFov) || cotHalfFov <= 0) {
        return std::nullopt;
    }
    const float depth = zFar - zNear;
    Matrix4x4 result;
    result(0, 0) = cotHalfFov / aspect;
    result(1, 1) = cotHalfFov;
    // These two terms put near at -1 and far at 1 after the divide. With near 1 and far 3 they are
    // 2 and -3, so z 1 gives -1 / 1 and z 3 gives 3 / 3.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = -2 * zFar * zNear / depth;
    // Clip w is the view depth, so the divide shrinks distant points.
    result(3, 2) = 1;
    return result;
}

std::optional<Matrix4x4> Matrix4x4::TryOrtho(float left, float right, float bottom, float top, float zNear,
                                             float zFar) {
    // Only empty ranges are refused. Swapped edges, such as left above right, pass and mirror that
    // axis.
    if (left == right || bottom == top || zNear == zFar) {
        return std::nullopt;
    }
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    Matrix4x4 result;
    // Each axis is scaled to a length of 2 and then shifted to centre on 0: left 0 and right 10
    // give scale 0.2 and offset -1, so x 10 maps to 1.
    result(0, 0) = 2 / width;
    result(1, 1) = 2 / height;
    result(2, 2) = 2 / depth;
    result(0, 3) = -(right + left) / width;
    result(1, 3) = -(top + bottom) / height;
    result(2, 3) = -(zFar + zNear) / depth;
    // Clip w stays 1 for points, so the divide has no effect and distance does not change size.
    result(3, 3) = 1;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The identity fallback hides bad arguments from the caller; use TryPerspective where they
    // must be noticed.
    return TryPerspective(fovYDegrees, aspect, zNear, zFar).value_or(Identity());
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return TryOrtho(left, right, bottom, top, zNear, zFar).value_or(Identity());
}

Matrix4x4 Matrix4x4::LookAtView(Vector3 eye, Quaternion rotation) {
    // (T R)^-1 = R^-1 T^-1: turn back, after moving the eye to the origin.
    Matrix4x4 result = Rotate(rotation.Inverse());
    // The eye has to be turned by the inverse rotation before it is negated into the translation.
    // With no rotation and the eye at (0, 0, -10), the translation is (0, 0, 10), so the world
    // origin lies 10 ahead.
    result.SetColumn(3, {-result.MultiplyVector(eye), 1});
    return result;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

// Neighbours in a row are four floats apart because storage runs down the columns.
Vector4 Matrix4x4::GetRow(int index) const { return {m[index], m[index + 4], m[index + 8], m[index + 12]}; }

void Matrix4x4::SetColumn(int index, Vector4 column) {
    m[index * 4] = column.x;
    m[index * 4 + 1] = column.y;
    m[index * 4 + 2] = column.z;
    m[index * 4 + 3] = column.w;
}

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse
// (Laplace expansion along those row pairs).
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. Indices 0 to 5 stand for the column pairs
    // 01, 02, 03, 12, 13 and 23 in both.
    float s[6];
    float c[6];
};

Minors MinorsOf(const Matrix4x4& a) {
    Minors n{};
    n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    // Entry 5 - i of c covers the two columns that entry i of s leaves out, which is how the
    // determinant pairs them.
    n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

float DeterminantOf(const Minors& n) {
    const float* s = n.s;
    const float* c = n.c;
    // The signs follow the column order of each pair, so they must change along with the index
    // layout. A diagonal of 2, 3, 4, 5 has s[0] = 6 and c[5] = 20 as its only non-zero minors,
    // giving 120.
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

} // namespace

float Matrix4x4::Determinant() const { return DeterminantOf(MinorsOf(*this)); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = MinorsOf(*this);
    const float determinant = DeterminantOf(n);
    // Taken before the zero test: a zero determinant gives an infinity that is never used, and a
    // NaN determinant gives a NaN that the finite test catches.
    const float scale = 1 / determinant;
    // A subnormal determinant overflows the reciprocal; that matrix is as good as singular.
    if (determinant == 0 || !std::isfinite(scale)) return {};
    const Matrix4x4& a = *this;
    const float* s = n.s;
    const float* c = n.c;
    Matrix4x4 r;
    // Each element is a signed 3x3 cofactor, already transposed, over the determinant. Columns 0
    // and 1 of the result combine the c minors with the top rows, columns 2 and 3 the s minors
    // with the bottom rows. For the diagonal 2, 3, 4, 5 this element is 3 * 20 / 120 = 0.5.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * scale;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * scale;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * scale;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * scale;
    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * scale;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * scale;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * scale;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * scale;
    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * scale;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * scale;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * scale;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * scale;
    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * scale;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * scale;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * scale;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * scale;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        // Writing into a separate matrix keeps the source elements intact until they are read.
        for (int col = 0; col < 4; ++col) result(row, col) = (*this)(col, row);
    }
    return result;
}

// With a bottom row of (0, 0, 0, 1) w is 1 and this agrees with MultiplyPoint3x4; a perspective
// matrix needs the divide.
Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 clip = *this * Vector4{point, 1};
    // A point on the camera plane (w == 0) has no finite image; the infinities say so.
    return clip.ToVector3() / clip.w;
}

// The product applied to a column vector acts as b first and then a, so the order of the operands
// matters.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // On the raw columns: transforms multiply these for every drawn thing, and the element
    // accessor is a call each in unoptimised builds.
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
        // One column of b holds the weights for summing the four columns of a into the same column
        // of the result.
        const float* const bc = b.m + col * 4;
        for (int row = 0; row < 4; ++row) {
            result.m[col * 4 + row] =
                a.m[row] * bc[0] + a.m[4 + row] * bc[1] + a.m[8 + row] * bc[2] + a.m[12 + row] * bc[3];
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& matrix, Vector4 v) {
    return {Vector4::Dot(matrix.GetRow(0), v), Vector4::Dot(matrix.GetRow(1), v), Vector4::Dot(matrix.GetRow(2), v),
            Vector4::Dot(matrix.GetRow(3), v)};
}

// Prints row by row although storage is by column, so a translation shows as the last number of
// the first three groups.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    out << '[';
    for (int row = 0; row < 4; ++row) {
        if (row > 0) out << "; ";
        out << matrix(row, 0) << ", " << matrix(row, 1) << ", " << matrix(row, 2) << ", " << matrix(row, 3);
    }
    return out << ']';
}

} // namespace engine
