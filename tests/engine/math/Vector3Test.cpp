/*
 * Covers Vector3's tolerant equality, its products, projections, stepping and conversion to and
 * from Vector2. Vector results are mostly compared with the class's own ==, whose limit the first
 * test sets, while angles use an explicit margin in degrees.
 */
#include "engine/math/Vector3.h"

#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

TEST(Vector3Test, EqualityToleranceEndsAtTheSquaredDistanceThreshold) {
    EXPECT_NE(Vector3(0, 0, 1e-5f), Vector3::Zero);
    EXPECT_EQ(Vector3(0, 0, 9.9e-6f), Vector3::Zero);
    // 300.000001f rounds to 300 as a float, so both sides hold the same values here.
    EXPECT_EQ(Vector3(100, 200, 300), Vector3(100, 200, 300.000001f));
    EXPECT_NE(Vector3(1, 1, 1), Vector3(1, 1, 1.0001f));
}

TEST(Vector3Test, NormalizedGivesZeroForTinyVectors) {
    EXPECT_EQ(Vector3(0, 3, 4).Normalized(), Vector3(0, 0.6f, 0.8f));
    // The squared length is compared as a float, since == with Zero would also pass for a small
    // non-zero vector.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).Normalized().SqrLength(), 0.0f);
    EXPECT_EQ(Vector3(0, -2e-5f, 0).Normalized(), Vector3::Down);
}

TEST(Vector3Test, CrossFollowsTheStandardFormula) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right, Vector3::Up), Vector3::Forward);
    EXPECT_EQ(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right);
    EXPECT_EQ(Vector3::Cross(Vector3::Forward, Vector3::Right), Vector3::Up);
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross({1, 2, 3}, {4, 5, 6}), Vector3(-3, 6, -3));
}

TEST(Vector3Test, ConvertsFromAndToVector2) {
    // Relies on the implicit conversion, which fills z with 0; the mixed addition below needs it
    // too.
    const Vector3 fromFlat = Vector2(1, 2);
    EXPECT_EQ(fromFlat, Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(4, 5, 6).ToVector2(), Vector2(4, 5));
    EXPECT_EQ(Vector3(0, 0, 3) + Vector2(1, 2), Vector3(1, 2, 3));
}

TEST(Vector3Test, Angle) {
    EXPECT_NEAR(Vector3::Angle(Vector3::Right, Vector3::Up), 90, 1e-5f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-5, 0, 0}), 180, 1e-5f);
    EXPECT_NEAR(Vector3::Angle({1, 1, 0}, {0, 0, 2}), 90, 1e-5f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero, Vector3::Up), 0.0f);
    // Small angles keep their precision (an acos of the dot product would give 0 or 0.02 here).
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * RAD2DEG, 1e-7f);
}

TEST(Vector3Test, ProjectAndProjectOnPlane) {
    EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, 5, 0}), Vector3(0, 2, 0));
    // The length and sign of the axis cancel out, so a short axis pointing the other way gives the
    // same projection.
    EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, -0.5f, 0}), Vector3(0, 2, 0));
    // Dot is 2 and the axis has squared length 2, so the axis is taken once.
    EXPECT_EQ(Vector3::Project({2, 0, 0}, {1, 1, 0}), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::Zero), Vector3::Zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 4, 0}), Vector3(1, 0, 3));
}

TEST(Vector3Test, MoveTowardsStepsAlongTheLineWithoutOvershooting) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
    // The distance is exactly 5, so a step of 5 lands on the target; the next case would pass it
    // and stops there instead.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 50), Vector3(3, 4, 0));
    // With start and target equal there is no direction to normalize, and the point must stay put.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), Vector3(1, 1, 1));
}

TEST(Vector3Test, ArithmeticAndComponentHelpers) {
    Vector3 v{1, 2, 3};
    v -= {1, 1, 1};
    v /= 2;
    EXPECT_EQ(v, Vector3(0, 0.5f, 1));
    EXPECT_EQ(2 * -v + Vector3::One, Vector3(1, 0, -1));
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1), Vector3::Zero);
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_EQ(Vector3::Distance({1, 2, 3}, {1, 2, 5}), 2.0f);
}

} // namespace
} // namespace engine
