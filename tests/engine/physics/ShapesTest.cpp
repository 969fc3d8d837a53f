/*
 * Checks the distance, overlap and ray functions for capsules, boxes and triangles against values
 * worked out by hand. A capsule is a segment with a radius, and a segment with equal ends stands
 * for a point or makes the capsule a sphere, so these degenerate forms are tested beside the
 * ordinary ones. The distance functions return squares. The ray functions take an origin, a
 * direction and a greatest distance, and give an empty result for a miss.
 */
#include "engine/physics/Shapes.h"

#include "engine/math/MathAssertions.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

// Expected is the squared distance between segment P1-Q1 and segment P2-Q2.
struct SegmentCase {
    const char* Name;
    Vector3 P1, Q1, P2, Q2;
    float Expected;
};

TEST(ShapesTest, SegmentSegmentDistance) {
    // In "end to middle" the end (0, 2, 0) is 2 from the origin, so 4 is expected. In the skew
    // case the nearest points are the ends (1, 0, 0) and (2, 1, 0), giving 1 + 1 = 2. The point
    // cases have a segment of length zero, where dividing by the squared length would fail.
    const SegmentCase cases[] = {
        {"crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}, 1},
        {"parallel, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 3, 0}, {3, 3, 0}, 9},
        {"parallel, apart along the line", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 4},
        {"end to middle", {0, 2, 0}, {0, 5, 0}, {-1, 0, 0}, {1, 0, 0}, 4},
        {"point to segment", {0, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 1},
        {"point to point", {1, 1, 1}, {1, 1, 1}, {1, 1, 3}, {1, 1, 3}, 4},
        {"skew, beyond both ends", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2, 0}, 2},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_NEAR(SqrDistanceSegmentSegment(c.P1, c.Q1, c.P2, c.Q2), c.Expected, 1e-5f) << c.Name;
        // The result must not depend on which segment comes first, although clamping one before
        // the other could make it so.
        EXPECT_NEAR(SqrDistanceSegmentSegment(c.P2, c.Q2, c.P1, c.Q1), c.Expected, 1e-5f) << c.Name << " (swapped)";
    }
}

// Half extents of 1 make the side 2 long. The axes are the world axes turned by the rotation, so
// they stay perpendicular and of unit length for a unit quaternion.
WorldBox UnitBox(Quaternion rotation = Quaternion::Identity, Vector3 center = Vector3::Zero) {
    WorldBox box;
    box.Center = center;
    box.Axes[0] = rotation * Vector3::Right;
    box.Axes[1] = rotation * Vector3::Up;
    box.Axes[2] = rotation * Vector3::Forward;
    box.HalfExtents = {1, 1, 1};
    return box;
}

TEST(ShapesTest, SegmentBoxDistance) {
    struct Case {
        const char* Name;
        Vector3 A, B;
        float Expected;
    };
    // The diagonal case needs a point inside the segment: its middle (1.5, 1.5, 0) is 0.5 from the
    // edge at (1, 1) on both axes, so 0.25 + 0.25 = 0.5, while both ends are a squared 4 away.
    const Case cases[] = {
        {"through the box", {-5, 0, 0}, {5, 0, 0}, 0},
        {"inside", {0.1f, 0.2f, 0}, {0.3f, 0, 0}, 0},
        {"beside a face", {-5, 3, 0}, {5, 3, 0}, 4},
        {"past an edge", {2, 2, -5}, {2, 2, 5}, 2},
        {"diagonal past an edge", {3, 0, 0}, {0, 3, 0}, 0.5f},
        {"pointing away", {0, 2, 0}, {0, 5, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SqrDistanceSegmentBox(c.A, c.B, UnitBox()), c.Expected, 1e-5f) << c.Name;
    }
    // Turned 45 degrees about y, a corner reaches sqrt(2) along x.
    const WorldBox turned = UnitBox(Quaternion::Euler(0, 45, 0));
    const float reach = std::sqrt(2.0f);
    EXPECT_NEAR(SqrDistanceSegmentBox({2, -5, 0}, {2, 5, 0}, turned), (2 - reach) * (2 - reach), 1e-4f);
}

TEST(ShapesTest, OverlapsIncludeTouchingAndNothingFurther) {
    // With its caps this capsule reaches from y = -1.5 to 1.5. The first sphere lies 1 from the
    // axis, exactly the sum of both radii, and touching counts as overlap.
    const WorldCapsule upright{{0, -1, 0}, {0, 1, 0}, 0.5f};
    EXPECT_TRUE(Overlaps(upright, WorldCapsule{{1, 0, 0}, {1, 0, 0}, 0.5f}));  // touching
    EXPECT_FALSE(Overlaps(upright, WorldCapsule{{1.01f, 0, 0}, {1.01f, 0, 0}, 0.5f}));
    EXPECT_TRUE(Overlaps(upright, WorldCapsule{{0, 2.2f, 0}, {0, 3, 0}, 0.8f})); // cap to cap
    // From (0, 1, 0) to (0.8, 1.8, 0) is about 1.13, more than the radii's sum of 0.8.
    EXPECT_FALSE(Overlaps(upright, WorldCapsule{{0.8f, 1.8f, 0}, {5, 1.8f, 0}, 0.3f}));

    const WorldBox box = UnitBox();
    // The box face is at x = 1 and the capsule's side at 1.5 - 0.5 = 1, so they just touch.
    EXPECT_TRUE(Overlaps(box, WorldCapsule{{1.5f, 5, 0}, {1.5f, -5, 0}, 0.5f}));
    EXPECT_FALSE(Overlaps(box, WorldCapsule{{1.6f, 5, 0}, {1.6f, -5, 0}, 0.5f}));
    // Near a corner the rounded capsule misses where its bounding box would not.
    EXPECT_FALSE(Overlaps(box, WorldCapsule{{1.4f, 1.4f, 0}, {1.4f, 1.4f, 0}, 0.5f}));

    // Two boxes a diagonal apart only meet once one is turned.
    const WorldBox far = UnitBox(Quaternion::Identity, {2.5f, 0, 0});
    EXPECT_FALSE(Overlaps(box, far));
    // The turned box reaches back to about 2.3 - 1.414 = 0.886, inside the face at x = 1.
    EXPECT_TRUE(Overlaps(box, UnitBox(Quaternion::Euler(0, 45, 0), {2.3f, 0, 0})));
    // The axis-aligned bounds of these two do overlap, as 2 * 1.414 exceeds 2.5. Only a test along
    // the boxes' own axes parts them: the centres are 3.54 apart on the diagonal, and the half
    // extents cover 2.
    EXPECT_FALSE(Overlaps(UnitBox(Quaternion::Euler(0, 45, 0)), UnitBox(Quaternion::Euler(0, 45, 0), {2.5f, 0, 2.5f})));

    EXPECT_FALSE(Overlaps(WorldShape{}, WorldShape{upright}));
    EXPECT_TRUE(Overlaps(WorldShape{upright}, WorldShape{UnitBox({}, {1.2f, 0, 0})}));
}

TEST(ShapesTest, RayEntersCapsuleOnSideOrCap) {
    const WorldCapsule capsule{{0, -1, 0}, {0, 1, 0}, 0.5f};
    const auto side = RaycastCapsule({-5, 0.5f, 0}, Vector3::Right, 100, capsule);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->Distance, 4.5f, 1e-5f);
    EXPECT_TRUE(Near(side->Normal, Vector3::Left));

    const auto cap = RaycastCapsule({0, 10, 0}, Vector3::Down, 100, capsule);
    ASSERT_TRUE(cap);
    EXPECT_NEAR(cap->Distance, 8.5f, 1e-5f);
    EXPECT_TRUE(Near(cap->Normal, Vector3::Up));

    // Grazing the cap sphere beside the axis: the hit lies on the sphere, above the side.
    const auto shoulder = RaycastCapsule({-5, 1.3f, 0}, Vector3::Right, 100, capsule);
    ASSERT_TRUE(shoulder);
    // The ray passes 0.3 above the cap's centre at y = 1, so it meets the sphere at x = -sqrt(0.25
    // - 0.09) = -0.4. Dividing the offset (-0.4, 0.3) by the radius gives the normal (-0.8, 0.6).
    EXPECT_NEAR(shoulder->Distance, 5 - 0.4f, 1e-4f);
    EXPECT_TRUE(Near(shoulder->Normal, Vector3(-0.8f, 0.6f, 0), 1e-4f));

    EXPECT_FALSE(RaycastCapsule({-5, 0, 0}, Vector3::Right, 4, capsule));     // too short
    EXPECT_FALSE(RaycastCapsule({-5, 0, 0}, Vector3::Left, 100, capsule));    // behind
    EXPECT_FALSE(RaycastCapsule({0, 0.2f, 0}, Vector3::Right, 100, capsule)); // from inside
    EXPECT_FALSE(RaycastCapsule({-5, 0, 0.6f}, Vector3::Right, 100, capsule));

    // Equal ends leave no axis direction, so the hit must come from the sphere alone: 4 - 1 = 3.
    const WorldCapsule sphere{{2, 0, 0}, {2, 0, 0}, 1};
    const auto hit = RaycastCapsule({2, 0, -4}, Vector3::Forward, 100, sphere);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 3, 1e-5f);
    EXPECT_TRUE(Near(hit->Normal, Vector3::Back));
}

TEST(ShapesTest, RayEntersBoxThroughTheNearFace) {
    const WorldBox turned = UnitBox(Quaternion::Euler(0, 45, 0), {0, 0, 10});
    const auto hit = RaycastBox({0, 0, 0}, Vector3::Forward, 100, turned);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 10 - std::sqrt(2.0f), 1e-4f);
    // The entry is the turned box's corner edge; either face normal there faces the ray.
    EXPECT_LT(Vector3::Dot(hit->Normal, Vector3::Forward), 0);

    const auto top = RaycastBox({0.5f, 5, 0.5f}, Vector3::Down, 100, UnitBox());
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->Distance, 4, 1e-5f);
    EXPECT_TRUE(Near(top->Normal, Vector3::Up));

    EXPECT_FALSE(RaycastBox({0, 0, 0}, Vector3::Right, 100, UnitBox()));   // from inside
    EXPECT_FALSE(RaycastBox({0, 5, 0}, Vector3::Up, 100, UnitBox()));      // behind
    // The direction has no x part, so the ray can never come nearer to the box, whose side ends at
    // x = 1.
    EXPECT_FALSE(RaycastBox({2, 5, 0}, Vector3::Down, 100, UnitBox()));    // parallel, beside
    EXPECT_FALSE(RaycastBox({0, 5, 0}, Vector3::Down, 3.9f, UnitBox()));   // too short
}

TEST(ShapesTest, TrianglesAreHitFromTheirClockwiseSideOnly) {
    // Seen from -z looking down +z, (0,0) -> (0,1) -> (1,1) turns clockwise.
    const Vector3 v0{0, 0, 0};
    const Vector3 v1{0, 1, 0};
    const Vector3 v2{1, 1, 0};
    // This triangle is the half of the unit square where y is greater than x, so (0.2, 0.7) lies
    // in it and (0.7, 0.2) does not.
    const auto front = RaycastTriangle({0.2f, 0.7f, -3}, Vector3::Forward, v0, v1, v2, 100);
    ASSERT_TRUE(front);
    EXPECT_NEAR(*front, 3, 1e-5f);
    EXPECT_FALSE(RaycastTriangle({0.2f, 0.7f, 3}, Vector3::Back, v0, v1, v2, 100));
    // Swapping two corners reverses the winding, so the ray from behind now hits.
    EXPECT_TRUE(RaycastTriangle({0.2f, 0.7f, 3}, Vector3::Back, v0, v2, v1, 100));
    EXPECT_FALSE(RaycastTriangle({0.7f, 0.2f, -3}, Vector3::Forward, v0, v1, v2, 100)); // other half of the square
    EXPECT_FALSE(RaycastTriangle({0.2f, 0.7f, -3}, Vector3::Forward, v0, v1, v2, 2.9f));
    // Degenerate triangles are never hit.
    EXPECT_FALSE(RaycastTriangle({0, 0, -3}, Vector3::Forward, v0, v1, v1, 100));
}

} // namespace
} // namespace engine::test
