/*
 * Pins the conventions that code using Matrix4x4 relies on: column-major storage, column vectors
 * multiplied on the right, a camera that looks along +z and a clip cube from -1 to 1 on each axis.
 * Matrices are built from transforms, projections or literal rows, then checked by the points they
 * map or against an equivalent product. Comparisons of computed results mostly go through the
 * tolerant Near helper.
 */
#include "engine/math/Matrix4x4.h"

#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

// Lets a test write a matrix as it looks on paper. It fills through the (row, col) accessor, so
// the literal does not depend on the storage order.
Matrix4x4 FromRows(const float (&rows)[4][4]) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = rows[row][col];
    }
    return result;
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // The index is col * 4 + row, so the translation in column 3 starts at 3 * 4 + 0 = 12.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(1), Vector4(0, 1, 0, 2));
    EXPECT_EQ(Matrix4x4{}, Matrix4x4{});
    EXPECT_NE(Matrix4x4{}, Matrix4x4::Identity());
    const Matrix4x4 a = FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    // The entries of this matrix all differ, so a swapped or repeated element would show up.
    EXPECT_EQ(a.Transpose().GetRow(0), a.GetColumn(0));
    EXPECT_EQ(a.Transpose().Transpose(), a);
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 2}, Quaternion::Euler(-60, 5, 0), {0.5f, 0.5f, 2});
    const Vector3 p{0.5f, -1, 2};
    // In a * b the right-hand matrix acts on the point first. Rotation and non-uniform scale do
    // not commute, so the reverse order would give another point.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(Near(Matrix4x4::Identity() * a, a));
    // An affine matrix keeps w at 1, so the full product agrees with the shortcut that skips the
    // divide.
    EXPECT_EQ(a * Vector4(p, 1), Vector4(a.MultiplyPoint3x4(p), 1));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 t{5, -2, 1};
    const Quaternion r = Quaternion::Euler(30, 45, -15);
    const Vector3 s{2, 3, 0.5f};
    const Matrix4x4 trs = Matrix4x4::TRS(t, r, s);
    const Vector3 p{1, -1, 4};
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), r * Vector3::Scale(p, s) + t, 1e-5f));
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), r * Vector3::Scale(p, s) + t, 1e-5f));
    // Directions ignore the translation, so t is left out here.
    EXPECT_TRUE(Near(trs.MultiplyVector(p), r * Vector3::Scale(p, s), 1e-5f));
    EXPECT_TRUE(Near(trs, Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s)));
    // A quaternion that is not unit length still rotates without scaling.
    const Quaternion scaled{r.x * 2, r.y * 2, r.z * 2, r.w * 2};
    EXPECT_TRUE(Near(Matrix4x4::Rotate(scaled), Matrix4x4::Rotate(r)));
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    // The inputs go beyond affine transforms: the perspective matrix and the first literal have a
    // bottom row other than 0, 0, 0, 1. The last one is a permutation with zeros on its diagonal,
    // so elimination without row swaps would divide by zero.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 200, -35), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 6, -2, 3, 0.1f, 50),
        FromRows({{2, 0, 1, 3}, {1, 3, 2, -1}, {0, 1, 4, 2}, {1, 0, 0, 1}}),
        FromRows({{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}),
    };
    for (const Matrix4x4& m : cases) {
        EXPECT_TRUE(Near(m.Inverse() * m, Matrix4x4::Identity(), 1e-4f));
        // Both orders are checked, as each exercises different rows and columns of the computed
        // inverse.
        EXPECT_TRUE(Near(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f));
    }
    // Expanding along the bottom row gives -23 + 21 = -2.
    EXPECT_NEAR(FromRows({{2, 0, 1, 3}, {1, 3, 2, -1}, {0, 1, 4, 2}, {1, 0, 0, 1}}).Determinant(), -2, 1e-4f);
}

TEST(Matrix4x4Test, InverseOfASingularMatrixIsAllZeros) {
    // Singular input has no inverse and is reported as the zero matrix, which callers can compare
    // against. The cases are a flattened axis, a second row that is twice the first, and the zero
    // matrix itself.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4{});
    EXPECT_EQ(FromRows({{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {0, 0, 0, 1}}).Inverse(), Matrix4x4{});
    EXPECT_EQ(Matrix4x4{}.Inverse(), Matrix4x4{});
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float zNear = 0.5f;
    const float zFar = 200;
    const float aspect = 2;
    const Matrix4x4 projection = Matrix4x4::Perspective(90, aspect, zNear, zFar);
    // With a 90 degree field of view the top edge at depth d is at height d.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, zNear}), {0, 0, -1}));
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, zFar}), {0, 0, 1}, 1e-4f));
    const Vector3 ahead = projection.MultiplyPoint({0, 0, 10});
    EXPECT_EQ(ahead.x, 0.0f);
    EXPECT_EQ(ahead.y, 0.0f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    // The top right corner of the near plane: the height is 0.5 at depth 0.5, and the width is
    // twice that, so (1, 0.5, 0.5) lands on (1, 1, -1) after the divide by w.
    EXPECT_TRUE(Near(projection.MultiplyPoint({aspect * zNear, zNear, zNear}), {1, 1, -1}));
    // The lower left edge at depth 10 is (-20, -10). Depth in the cube depends on z alone, so it
    // matches the point straight ahead.
    EXPECT_TRUE(Near(projection.MultiplyPoint({-aspect * 10, -10, 10}), {-1, -1, ahead.z}));
    // Behind the camera w is negative; the point must not land inside the cube.
    EXPECT_LT((projection * Vector4(0, 0, -1, 1)).w, 0);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheClipCube) {
    const Matrix4x4 projection = Matrix4x4::Ortho(-4, 6, -2, 3, 0.1f, 50);
    EXPECT_TRUE(Near(projection.MultiplyPoint({-4, -2, 0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(projection.MultiplyPoint({6, 3, 50}), {1, 1, 1}));
    // The centre of the box: (-4 + 6) / 2 = 1, (-2 + 3) / 2 = 0.5 and (0.1 + 50) / 2 = 25.05.
    EXPECT_TRUE(Near(projection.MultiplyPoint({1, 0.5f, 25.05f}), {0, 0, 0}));
}

TEST(Matrix4x4Test, DegenerateProjectionsGiveNoneOrIdentity) {
    // Each call has one fault that would make the mapping divide by zero or break down: no width,
    // no depth, or a field of view of 0 or 180 degrees. The Try forms return an empty optional,
    // and the plain forms fall back to identity.
    EXPECT_FALSE(Matrix4x4::TryPerspective(60, 0, 1, 10));
    EXPECT_FALSE(Matrix4x4::TryPerspective(60, 1, 5, 5));
    EXPECT_FALSE(Matrix4x4::TryPerspective(0, 1, 1, 10));
    EXPECT_FALSE(Matrix4x4::TryPerspective(180, 1, 1, 10));
    EXPECT_FALSE(Matrix4x4::TryOrtho(1, 1, 0, 1, 0, 1));
    EXPECT_EQ(Matrix4x4::Perspective(60, 0, 1, 10), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::TryOrtho(-4, 6, -2, 3, 0.1f, 50), Matrix4x4::Ortho(-4, 6, -2, 3, 0.1f, 50));
}

TEST(Matrix4x4Test, LookAtViewIsTheInverseCameraTransform) {
    const Vector3 eye{3, 4, -5};
    const Quaternion rotation = Quaternion::Euler(20, -70, 5);
    const Matrix4x4 view = Matrix4x4::LookAtView(eye, rotation);
    // The second argument is the camera's rotation, not a target point. The view therefore undoes
    // a transform of unit scale: it subtracts the eye position, then applies the inverse rotation.
    EXPECT_TRUE(Near(view, Matrix4x4::TRS(eye, rotation, Vector3::One).Inverse(), 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyPoint(eye), Vector3::Zero, 1e-5f));
    // A point 7 units ahead of the camera ends up at z = +7 in view space.
    EXPECT_TRUE(Near(view.MultiplyPoint(eye + rotation * Vector3::Forward * 7), {0, 0, 7}, 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyVector(rotation * Vector3::Up), Vector3::Up, 1e-5f));
}

} // namespace
} // namespace engine
