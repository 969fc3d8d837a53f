/*
 * Checks a cubic Hermite segment against hand-worked weights, against differences of its own
 * curve, and through a minimum search along it. Most expectations are weighted sums of the two end
 * points and two tangents, so the curve under test supplies the data and the test supplies only
 * the weights. The search tests swap in a straight line on which x equals t, so the x of each
 * visited point tells which parameter was tried. Logged errors are counted as well as returned
 * values, because an unset segment or a zero tangent is reported while the result is still
 * computed.
 */
#include "content/HermiteSpline2D.h"

#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Vector2;

// The tolerance is absolute and applies to x and y separately. Either failure prints the whole
// vector, so the other component is visible too.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
}

// Distinct, non-collinear vectors so a swapped weight shows.
HermiteSpline2D Curve() { return HermiteSpline2D({1, 2}, {5, -1}, {3, 4}, {-2, 7}); }

// A straight segment with unit speed: PointAt(t) = (t, 0) exactly for dyadic t.
HermiteSpline2D Line() { return HermiteSpline2D({0, 0}, {1, 0}, {1, 0}, {1, 0}); }

// Weights go in the order P0, P1, R0, R1, the same order as the columns of the case tables.
Vector2 Blend(const HermiteSpline2D& s, float a, float b, float c, float d) {
    return a * s.P0 + b * s.P1 + c * s.R0 + d * s.R1;
}

TEST(HermiteSpline2DTest, EvaluatesTheCubicAtTheKnotsBetweenAndBeyond) {
    struct Case {
        float T;
        float Point[4];
        float Tangent[4];
        float Second[4];
    };
    // The basis for P0 is 2t³ - 3t² + 1, so T = 2 gives 16 - 12 + 1 = 5, its slope 6t² - 6t gives
    // 12, and its second derivative 12t - 6 gives 18. In each row the two end-point weights sum to
    // 1 for the point and to 0 for both derivatives. The rows at 2 and -1 show that t is not
    // clamped to the segment.
    const Case cases[] = {
        {0, {1, 0, 0, 0}, {0, 0, 1, 0}, {-6, 6, -4, -2}},
        {1, {0, 1, 0, 0}, {0, 0, 0, 1}, {6, -6, 2, 4}},
        {0.5f, {0.5f, 0.5f, 0.125f, -0.125f}, {-1.5f, 1.5f, -0.25f, -0.25f}, {0, 0, -1, 1}},
        {2, {5, -4, 2, 4}, {12, -12, 5, 8}, {18, -18, 8, 10}},
        {-1, {-4, 5, -4, -2}, {12, -12, 8, 5}, {-18, 18, -10, -8}},
    };
    const HermiteSpline2D spline = Curve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        ExpectNear(spline.PointAt(c.T), Blend(spline, c.Point[0], c.Point[1], c.Point[2], c.Point[3]));
        ExpectNear(spline.TangentAt(c.T), Blend(spline, c.Tangent[0], c.Tangent[1], c.Tangent[2], c.Tangent[3]));
        ExpectNear(spline.Get2ndDerivateAt(c.T), Blend(spline, c.Second[0], c.Second[1], c.Second[2], c.Second[3]));
    }
}

TEST(HermiteSpline2DTest, DerivativesMatchDifferencesOfTheCurve) {
    const HermiteSpline2D spline = Curve();
    // A central difference of a cubic is off by h²/6 times its third derivative. For this curve
    // that derivative is 12(P0 - P1) + 6(R0 + R1) = (-42, 102), so y is off by about 0.0017, just
    // under the 0.002 allowed. A larger h or a steeper curve needs a wider tolerance.
    const float h = 1e-2f;
    for (const float t : {-0.5f, 0.1f, 0.37f, 0.8f, 1.4f}) {
        SCOPED_TRACE(t);
        ExpectNear(spline.TangentAt(t), (spline.PointAt(t + h) - spline.PointAt(t - h)) / (2 * h), 2e-3f);
        ExpectNear(spline.Get2ndDerivateAt(t), (spline.TangentAt(t + h) - spline.TangentAt(t - h)) / (2 * h), 2e-3f);
    }
}

TEST(HermiteSpline2DTest, BezierControlPointsDivideTheTangentsByThreeAndMinusThree) {
    const HermiteSpline2D spline = Curve();
    // R0 {3, 4} divided by 3 gives {1, 4/3}, and R1 {-2, 7} divided by -3 gives {2/3, -7/3}. P0
    // and P1 are not added in, so these are offsets from the end points and not positions.
    ExpectNear(spline.GetBezierControlPoint0(), {1, 4.0f / 3});
    ExpectNear(spline.GetBezierControlPoint1(), {2.0f / 3, -7.0f / 3});
}

TEST(HermiteSpline2DTest, UnsetSegmentLogsOnEveryEvaluationAndStillComputes) {
    engine::test::LogCapture log;
    HermiteSpline2D spline;
    EXPECT_FALSE(spline.Initialised());
    ExpectNear(spline.PointAt(0.3f), {0, 0});
    ExpectNear(spline.Get2ndDerivateAt(0.3f), {0, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unitialised spline"));

    // Writing the fields one by one does not count as setting the segment.
    spline.P1 = {2, 0};
    // At t = 1 the weight of P1 is 1 and the others are 0, so the field just written comes
    // straight back, along with a third error.
    ExpectNear(spline.PointAt(1), {2, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_FALSE(spline.Initialised());

    // Both tangents are non-zero here, so TangentAt has no reason to log either and the count must
    // stay at 3.
    spline.Set({0, 0}, {1, 1}, {1, 0}, {0, 1});
    EXPECT_TRUE(spline.Initialised());
    spline.PointAt(0.5f);
    spline.TangentAt(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(HermiteSpline2DTest, ZeroTangentLogsAndStillReturnsTheDerivative) {
    struct Case {
        Vector2 R0;
        Vector2 R1;
    };
    // One zero tangent at either end is enough for the error. The log is made anew for each case,
    // so the count of 1 is per curve.
    for (const Case& c : {Case{{3, 4}, {0, 0}}, Case{{0, 0}, {-2, 7}}}) {
        engine::test::LogCapture log;
        const HermiteSpline2D spline({1, 2}, {5, -1}, c.R0, c.R1);
        const float t = 0.25f;
        const float s = t * t;
        // At t = 0.25 the weights are -1.125, 1.125, 0.1875 and -0.3125. The first case therefore
        // expects {5.0625, -2.625}, not a zero vector.
        ExpectNear(spline.TangentAt(t), Blend(spline, 6 * s - 6 * t, 6 * t - 6 * s, 3 * s - 4 * t + 1, 3 * s - 2 * t));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Zero tangents in spline"));
    }
}

// Minimises |x - target| along Line(), recording every t the search looks at.
struct SearchProbe {
    float Target;
    std::vector<float> Seen;
    // The returned function holds a pointer to this probe, so the probe must outlive the search
    // and must not be moved meanwhile.
    HermiteSpline2D::MinimiseFunc Func() {
        return [this](Vector2, Vector2 onSpline) {
            Seen.push_back(onSpline.x);
            return std::fabs(onSpline.x - Target);
        };
    }
};

TEST(HermiteSpline2DTest, MinimumSearchGrowsThenShrinksItsSteps) {
    SearchProbe probe{0.75f, {}};
    float result = -1;
    Vector2 resultPos;
    const float t = Line().GetMinimumT(probe.Func(), {}, 0, 0.125f, result, resultPos);
    EXPECT_EQ(t, 0.75f);
    EXPECT_EQ(result, 0.0f);
    ExpectNear(resultPos, {0.75f, 0});
    // Samples spread out to 1, which overshoots, then close in on 0.75. The last two, 0.875 and
    // 0.625, lie one smallest step to either side and are no better, which ends the search. Every
    // value is a binary fraction, so exact comparison holds; this list pins the order of the calls
    // as well as the result.
    EXPECT_EQ(probe.Seen, (std::vector<float>{0, 0.125f, 0.25f, 0.5f, 1, 0.75f, 0.875f, 0.625f}));
}

TEST(HermiteSpline2DTest, MinimumSearchEndsWithinTheSmallestStepAnywhereOnTheCubic) {
    struct Case {
        const char* Name;
        float Target;
        float Start;
        float Min;
        float Expected;
    };
    // The targets make the search go forward, turn back past t = 0, and run well beyond t = 1.
    const Case cases[] = {
        {"ahead", 0.7f, 0, 0.01f, 0.7f},
        {"behind the start, before the segment", -0.3f, 0.5f, 0.01f, -0.3f},
        {"far past the segment", 5, 0, 0.01f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SearchProbe probe{c.Target, {}};
        float result = -1;
        Vector2 resultPos;
        const HermiteSpline2D line = Line();
        const float t = line.GetMinimumT(probe.Func(), {}, c.Start, c.Min, result, resultPos);
        EXPECT_NEAR(t, c.Expected, c.Min);
        // Exact equality is meant: the result must be the function's value at the very position
        // returned, even when that is only near the target.
        EXPECT_EQ(result, std::fabs(resultPos.x - c.Target));
        ExpectNear(resultPos, line.PointAt(t));
    }
}

TEST(HermiteSpline2DTest, MinimumSearchTiesMoveForwardOnceAndNoImprovementKeepsTheStart) {
    struct Case {
        const char* Name;
        HermiteSpline2D::MinimiseFunc Func;
        float Expected;
        float Result;
    };
    // With a constant function the tie at 0.5 is accepted once, giving 0.5 + 0.125 = 0.625, and
    // then the search stops. With the dip both neighbours are worse, so the start is returned.
    const Case cases[] = {
        {"flat", [](Vector2, Vector2) { return 2.0f; }, 0.625f, 2},
        {"a dip at the start", [](Vector2, Vector2 p) { return std::fabs(p.x - 0.5f) + 1; }, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        float result = -1;
        Vector2 resultPos;
        const float t = Line().GetMinimumT(c.Func, {}, 0.5f, 0.125f, result, resultPos);
        EXPECT_EQ(t, c.Expected);
        EXPECT_EQ(result, c.Result);
        ExpectNear(resultPos, {c.Expected, 0});
    }
}

TEST(HermiteSpline2DTest, MinimumSearchPassesThePositionToTheFunction) {
    // Nearest point of the curve to a position off it: the distance function sees pos as given.
    const HermiteSpline2D line = Line();
    float result = -1;
    Vector2 resultPos;
    const auto distance = [](Vector2 pos, Vector2 onSpline) { return Vector2::Distance(pos, onSpline); };
    const float t = line.GetMinimumT(distance, {0.3f, 2}, 0, 0.01f, result, resultPos);
    EXPECT_NEAR(t, 0.3f, 0.01f);
    // The line passes 2 below the position at t = 0.3. An error of 0.01 in t changes the distance
    // by only about 0.000025, so this bound can be tighter than the one on t.
    EXPECT_NEAR(result, 2, 1e-3f);
}

} // namespace
} // namespace squelbo
