/*
 * Checks a plane built from a normal and a point on it, first through signed distances and then
 * through ray hits. Distances are positive on the side the normal faces, and a ray may cross from
 * either side.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlaneTest, NormalIsNormalisedAndDistanceIsSigned) {
    const Plane plane({0, 2, 0}, {7, 3, -1});
    EXPECT_EQ(plane.Normal, Vector3::Up);
    // The stored distance is minus the dot product of the unit normal and the point: -(1 * 3) =
    // -3. Skipping the normalisation would give -6.
    EXPECT_FLOAT_EQ(plane.Distance, -3);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({1, 5, 1}), 2);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({1, 0, 1}), -3);
    EXPECT_TRUE(plane.GetSide({0, 4, 0}));
    EXPECT_FALSE(plane.GetSide({0, 2, 0}));
    // The point is 9 below the plane, so moving it by 9 along the normal brings y from -6 to 3.
    EXPECT_EQ(plane.ClosestPointOnPlane({4, -6, 2}), Vector3(4, 3, 2));
}

TEST(PlaneTest, Raycast) {
    const Plane ground(Vector3::Up, Vector3::Zero);
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // The distance is measured along the unit direction: (0, -3, 4) becomes (0, -0.6, 0.8), so a
    // height of 3 takes 3 / 0.6 = 5. A ray that starts on the plane counts as a miss with distance
    // 0.
    const Case cases[] = {
        {"down onto it", Ray({0, 5, 0}, {0, -1, 0}), true, 5},
        {"slanted", Ray({0, 3, 0}, {0, -3, 4}), true, 5},
        {"from below", Ray({0, -2, 0}, {0, 1, 0}), true, 2},
        {"parallel", Ray({0, 1, 0}, {1, 0, 0}), false, 0},
        {"behind", Ray({0, 5, 0}, {0, 1, 0}), false, -5},
        {"at the origin", Ray({3, 0, 3}, {0, -1, 0}), false, 0},
    };
    for (const Case& c : cases) {
        // A value no case expects, so that a Raycast which left it unset would fail. Misses have
        // to write it too: -5 when the plane is behind, 0 when parallel.
        float enter = 42;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_FLOAT_EQ(enter, c.enter) << c.name;
    }
}

} // namespace
} // namespace engine
