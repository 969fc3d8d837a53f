/*
 * Checks an axis-aligned box stored as a centre and half sizes. The tests go from building and
 * growing a box, through overlap with points and other boxes, to ray hits and moving a box by a
 * matrix. The last one compares Transformed with a slower reference that transforms the eight
 * corners and encloses them.
 */
#include "engine/math/Bounds.h"

#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

TEST(BoundsTest, CentreAndExtentsDescribeTheBox) {
    // The second argument is the full size, and Extents holds half of it: (4, 6, 8) gives (2, 3,
    // 4).
    Bounds box({1, 2, 3}, {4, 6, 8});
    EXPECT_EQ(box.Extents, Vector3(2, 3, 4));
    EXPECT_EQ(box.Size(), Vector3(4, 6, 8));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 5, 7));
    box.SetMinMax({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(box.Center, Vector3(1, 2, 3));
    EXPECT_EQ(box.Extents, Vector3(1, 2, 3));
    // The amount is added to the full size, not to each side: (2, 4, 6) grows by 2 to (4, 6, 8).
    box.Expand(2);
    EXPECT_EQ(box.Size(), Vector3(4, 6, 8));
}

TEST(BoundsTest, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    box.Encapsulate(Vector3{0.5f, 0, 0});
    EXPECT_EQ(box, Bounds({0, 0, 0}, {2, 2, 2}));
    // The point lies outside on two faces only, so x grows up to 3 and y down to -2 while the
    // other four faces stay.
    box.Encapsulate(Vector3{3, -2, 0});
    EXPECT_EQ(box.Min(), Vector3(-1, -2, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 1, 1));
    // This box spans 9 to 11 in z and lies within the first one in x and y, so only the upper z
    // face moves.
    box.Encapsulate(Bounds({0, 0, 10}, {1, 1, 2}));
    EXPECT_EQ(box.Min(), Vector3(-1, -2, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 1, 11));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({0, 0, 0}));
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_TRUE(box.Contains({-1, 0, 0.5f}));
    EXPECT_FALSE(box.Contains({1.001f, 0, 0}));
    EXPECT_FALSE(box.Contains({0, 0, -1.5f}));
    // The boxes share just the face at x = 1, which counts as an overlap. Moved by 0.1 in the
    // third check, the gap makes it false.
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(box.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({0, 0, -3}, {2, 2, 2})));
}

TEST(BoundsTest, IntersectRay) {
    const Bounds box({0, 0, 10}, {2, 2, 2});
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // Distances are in world units whatever the length of the direction, so (0, 0, 30) still gives
    // 9. The diagonal ray covers 3 in x and 3 in z to reach the edge at (-1, 0, 9), which is 3 *
    // Sqrt(2). A ray that starts inside hits at 0.
    const Case cases[] = {
        {"straight ahead", Ray({0, 0, 0}, {0, 0, 1}), true, 9},
        {"unnormalised direction", Ray({0, 0, 0}, {0, 0, 30}), true, 9},
        {"from the side", Ray({-5, 0.5f, 10}, {1, 0, 0}), true, 4},
        {"diagonal", Ray({-4, 0, 6}, {1, 0, 1}), true, 3 * Sqrt(2.0f)},
        {"along a face", Ray({1, 0, 0}, {0, 0, 1}), true, 9},
        {"inside", Ray({0.5f, 0, 10}, {0, 1, 0}), true, 0},
        {"miss beside", Ray({0, 2, 0}, {0, 0, 1}), false, 0},
        {"miss across", Ray({-5, 0, 0}, {1, 0, 0.1f}), false, 0},
        {"behind", Ray({0, 0, 20}, {0, 0, 1}), false, 0},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no row expects, so a miss has to write 0 and cannot pass by
        // leaving the variable alone.
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.name;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
    }
}

// The eight corners, each transformed, enclosed one by one.
Bounds EncloseCorners(const Bounds& local, const Matrix4x4& m) {
    const Vector3 low = local.Min();
    const Vector3 high = local.Max();
    // Starts as a box of no size on the first corner, so that nothing but the corners themselves
    // can widen the result.
    Bounds result(m.MultiplyPoint3x4(low), Vector3::Zero);
    for (int corner = 1; corner < 8; ++corner) {
        // The three bits of the number choose low or high for x, y and z. Corner 5 is binary 101,
        // which gives high x, low y and high z.
        const Vector3 point{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
        result.Encapsulate(m.MultiplyPoint3x4(point));
    }
    return result;
}

TEST(BoundsTest, TransformedEnclosesTheTransformedCorners) {
    const Bounds local({1, 0, -2}, {2, 4, 6});
    const Bounds turned = Bounds::Transformed(local, Matrix4x4::Rotate(Quaternion::AngleAxis(90, Vector3::Up)));
    // A quarter turn about the vertical axis swaps the x and z sizes, so (2, 4, 6) becomes (6, 4,
    // 2), and the centre (1, 0, -2) moves to (-2, 0, -1).
    EXPECT_TRUE(Near(turned.Size(), {6, 4, 2}));
    EXPECT_TRUE(Near(turned.Center, {-2, 0, -1}));
    // The first matrix mixes rotation with uneven scale. The second mirrors x, where a negative
    // factor could swap low and high if signs were not handled.
    const Matrix4x4 transforms[] = {
        Matrix4x4::TRS({5, -3, 2}, Quaternion::Euler(30, 45, 60), {1, 2, 0.5f}),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::AngleAxis(45, Vector3::Up), {-1, 1, 1}),
        Matrix4x4::Identity(),
    };
    for (const Matrix4x4& m : transforms) {
        const Bounds expected = EncloseCorners(local, m);
        const Bounds actual = Bounds::Transformed(local, m);
        EXPECT_TRUE(Near(actual.Min(), expected.Min(), 1e-5f)) << m;
        EXPECT_TRUE(Near(actual.Max(), expected.Max(), 1e-5f)) << m;
    }
}

} // namespace
} // namespace engine
