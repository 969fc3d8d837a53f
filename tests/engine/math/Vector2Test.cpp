/*
 * Pins down Vector2's tolerant equality, normalizing, arithmetic and angles. Vector comparisons
 * here go through the class's own tolerant operators, so the first test fixes how much difference
 * the later ones let pass.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector2Test, EqualityToleranceEndsAtTheSquaredDistanceThreshold) {
    // 1e-5f squared is exactly the threshold, which is already unequal.
    EXPECT_NE(Vector2(1e-5f, 0), Vector2::Zero);
    EXPECT_EQ(Vector2(9.9e-6f, 0), Vector2::Zero);
    // The squared distance counts both axes: 2 * (7e-6)^2 is 9.8e-11, just under the 1e-10
    // threshold, while 7.1e-6 on each axis gives about 1.008e-10 and is unequal.
    EXPECT_EQ(Vector2(7e-6f, 7e-6f), Vector2::Zero);
    EXPECT_NE(Vector2(7.1e-6f, 7.1e-6f), Vector2::Zero);
    EXPECT_FALSE(Vector2(1, 2) != Vector2(1, 2.000001f));
}

TEST(Vector2Test, NormalizedGivesZeroForTinyVectors) {
    EXPECT_EQ(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
    const Vector2 tiny = Vector2(1e-5f, 0).Normalized();
    // Compared as floats, because the tolerant vector == would also accept a tiny leftover.
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(tiny.y, 0.0f);
    EXPECT_EQ(Vector2(2e-5f, 0).Normalized(), Vector2::Right);
}

TEST(Vector2Test, ArithmeticAndHelpers) {
    Vector2 v{1, 2};
    v += {3, 4};
    v *= 2;
    EXPECT_EQ(v, Vector2(8, 12));
    EXPECT_EQ(-v / 4, Vector2(-2, -3));
    EXPECT_EQ(0.5f * v - Vector2::One, Vector2(3, 5));
    EXPECT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5.0f);
    EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, -1}), Vector2(8, -3));
    // Lerp clamps 1.5 to 1 and stops at the end point; LerpUnclamped goes on past it.
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 1.5f), Vector2(10, 20));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, 1.5f), Vector2(15, 30));
}

TEST(Vector2Test, AngleIsUnsignedDegrees) {
    EXPECT_NEAR(Vector2::Angle(Vector2::Right, Vector2::Up), 90, 1e-5f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Right, Vector2::Down), 90, 1e-5f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-2, 0}), 180, 1e-5f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {0, 3}), 45, 1e-5f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero, Vector2::Up), 0.0f);
}

} // namespace
} // namespace engine
