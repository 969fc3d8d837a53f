/*
 * Pins the scalar helpers at the places where implementations tend to differ: reversed or empty
 * ranges, NaN, signed zero, ties in rounding and values outside int. Most tests are tables of
 * inputs and expected results. One conversion table is shared by the float and double tests, and
 * the double test adds cases near the limits of int that a float cannot hold.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// NaN compares unequal to itself, so tests that expect it as a result use std::isnan instead of
// EXPECT_EQ.
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float TrueMin = std::numeric_limits<float>::denorm_min();

TEST(MathfTest, ClampTestsLowFirstAndLetsNanThrough) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 10.0f), 5.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(Clamp(11.0f, 0.0f, 10.0f), 10.0f);
    // lo > hi: anything below lo is lo, anything else not below lo is hi.
    EXPECT_EQ(Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    // 15 is not below the low bound of 10, so the high bound of 0 is tested next and wins.
    EXPECT_EQ(Clamp(15.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_TRUE(std::isnan(Clamp(Nan, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Clamp01(Nan)));
    EXPECT_EQ(Clamp01(2.0f), 1.0f);
}

TEST(MathfTest, IntegerOverloadsOnlyForAllIntegerArguments) {
    // These are checked at compile time: an overload that returned float for integer arguments
    // would stop the build.
    static_assert(std::is_same_v<decltype(Clamp(5, 0, 10)), int>);
    static_assert(std::is_same_v<decltype(Min(3, 4)), int>);
    static_assert(std::is_same_v<decltype(Max(3, 4)), int>);
    // Mixed calls must not be ambiguous; they go to the float overload.
    static_assert(std::is_same_v<decltype(Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Min(2.5f, 1)), float>);
    EXPECT_EQ(Clamp(-7, 0, 10), 0);
    EXPECT_EQ(Max(2.5f, 3), 3.0f);
}

TEST(MathfTest, LerpClampsAndInverseLerpHandlesAnEmptyRange) {
    EXPECT_EQ(Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Lerp(10, 20, 2), 20.0f);
    EXPECT_EQ(Lerp(10, 20, -1), 10.0f);
    EXPECT_EQ(LerpUnclamped(10, 20, 2), 30.0f);
    EXPECT_EQ(InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(InverseLerp(10, 20, 30), 1.0f);
    // A reversed range works too, since both differences change sign: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_EQ(InverseLerp(20, 10, 15), 0.5f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(InverseLerp(5, 5, 7), 0.0f);
}

TEST(MathfTest, SignAndMoveTowards) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Zero of either sign counts as positive, so callers can multiply by the result without losing
    // the value to a factor of 0.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-3.0f), -1.0f);
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(MoveTowards(5, 0, 2), 3.0f);
    EXPECT_EQ(MoveTowards(0, 2, 3), 2.0f); // no overshoot
}

TEST(MathfTest, RepeatIsNeverNegativeAndNeverReachesLength) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upwards, unlike std::fmod: -1 over a length of 3 gives 2. In the last
    // row -1e-8 + 1 rounds to 1 in float, which would equal the length, so the result has to be 0.
    const Case cases[] = {
        {5, 3, 2}, {-1, 3, 2}, {-3, 3, 0}, {3, 3, 0}, {-0.5f, 2, 1.5f}, {370, 360, 10}, {-10, 360, 350},
        // t / length rounds so that the remainder comes out as exactly length.
        {-1e-8f, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Repeat(c.t, c.length), c.expected) << "Repeat(" << c.t << ", " << c.length << ")";
    }
}

TEST(MathfTest, ApproxUsesRelativeToleranceAndOnlySubnormalsNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance scales with the operands: at 1e6 a gap of 0.5 passes and 1.5 does not. Against
    // zero there is nothing to scale by, so just a few of the smallest subnormals pass, with the
    // limit between 7 and 8 of them. That is why 1e-30 is not approximately 0.
    const Case cases[] = {
        {1, 1, true},
        {1, 1.0000001f, true},
        {1, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 1.5f, false},
        {-5, 5, false},
        {0, 0, true},
        {7 * TrueMin, 0, true},
        {8 * TrueMin, 0, false},
        {1e-30f, 0, false},
        {Nan, Nan, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Approx(c.a, c.b), c.expected) << "Approx(" << c.a << ", " << c.b << ")";
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Approx(c.b, c.a), c.expected) << "Approx(" << c.b << ", " << c.a << ")";
    }
}

TEST(MathfTest, DegreeHelpers) {
    EXPECT_NEAR(SinDeg(90), 1, 1e-6f);
    EXPECT_NEAR(CosDeg(60), 0.5f, 1e-6f);
    EXPECT_NEAR(TanDeg(45), 1, 1e-6f);
    EXPECT_NEAR(AcosDeg(0), 90, 1e-5f);
    // The arguments are y, then x. The signs pick the quadrant, so (1, -1) is 135 degrees, where a
    // plain arctangent of y / x would give -45.
    EXPECT_NEAR(Atan2Deg(1, -1), 135, 1e-5f);
}

// One input with the result expected from each conversion. INT_MIN also stands for results that do
// not fit in an int and for NaN, so it is ambiguous with a true INT_MIN.
struct Conversion {
    double value;
    int floor, ceil, trunc, round;
};

// Every case is representable exactly as a float, so both overloads must agree with the table.
const Conversion FloatConversions[] = {
    {2.5, 2, 3, 2, 2},
    {3.5, 3, 4, 3, 4},
    {-2.5, -3, -2, -2, -2},
    {-3.5, -4, -3, -3, -4},
    {-0.5, -1, 0, 0, 0},
    {0.5, 0, 1, 0, 0},
    {1.25, 1, 2, 1, 1},
    {-1.75, -2, -1, -1, -2},
    {0.49999997, 0, 1, 0, 0},
    {-2147483648.0, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {2147483648.0, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {3e9, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {-3e9, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {Inf, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {-Inf, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {Nan, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
};

TEST(MathfTest, IntConversionsFromFloat) {
    for (const Conversion& c : FloatConversions) {
        // The cast selects the float overloads; passing c.value directly would test the double
        // ones.
        const float value = static_cast<float>(c.value);
        EXPECT_EQ(FloorToInt(value), c.floor) << value;
        EXPECT_EQ(CeilToInt(value), c.ceil) << value;
        EXPECT_EQ(TruncToInt(value), c.trunc) << value;
        // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. For 0.49999997, adding
        // 0.5 and flooring would give 1, because the float sum rounds up to 1.
        EXPECT_EQ(RoundToIntHalfEven(value), c.round) << value;
    }
}

TEST(MathfTest, IntConversionsFromDoubleAtTheEdgesOfInt) {
    // A double holds halves next to the limits of int, so one input can fit in one direction and
    // not in another. 2147483647.5 floors to INT_MAX, but its ceiling and its even neighbour are
    // both 2147483648, which gives INT_MIN. -2147483647.5 rounds to -2147483648, which does fit.
    const Conversion cases[] = {
        {2147483647.0, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {2147483647.5, INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {2147483646.5, 2147483646, INT_MAX, 2147483646, 2147483646},
        {-2147483648.5, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {-2147483647.5, INT_MIN, -2147483647, -2147483647, INT_MIN},
        {-2147483646.5, -2147483647, -2147483646, -2147483646, -2147483646},
        {2.5, 2, 3, 2, 2},
        {-3.5, -4, -3, -3, -4},
        {0.49999999999999994, 0, 1, 0, 0},
    };
    for (const Conversion& c : cases) {
        // Fixed notation keeps the digits that tell these inputs apart; the default six
        // significant digits would print many of them alike.
        EXPECT_EQ(FloorToInt(c.value), c.floor) << std::fixed << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << std::fixed << c.value;
        EXPECT_EQ(TruncToInt(c.value), c.trunc) << std::fixed << c.value;
        EXPECT_EQ(RoundToIntHalfEven(c.value), c.round) << std::fixed << c.value;
    }
    for (const Conversion& c : FloatConversions) {
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(RoundToIntHalfEven(c.value), c.round) << c.value;
    }
}

} // namespace
} // namespace engine
