#include "gouge/GougeSpline.h"

#include "src/ball/BallFixture.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// A chord 1 m long, turned the given degrees from straight downhill towards +x.
Vector2 Chord(float degrees) { return {engine::SinDeg(degrees), engine::CosDeg(degrees)}; }

Vector3 World(Vector2 relative, Vector3 start = Vector3::Zero) { return start + Vector3(relative.x, 0, relative.y); }

// Every finger point added in turn; the results of the calls in order.
std::vector<bool> Draw(GougeSpline& spline, const std::vector<Vector3>& fingers) {
    std::vector<bool> finished;
    for (const Vector3& finger : fingers) {
        finished.push_back(spline.AddPoint(finger));
    }
    return finished;
}

// Points along an arc of radius 3 m bending towards +x, 0.52 m apart: each turns the stroke by
// 10 degrees, well inside the turn limit.
std::vector<Vector3> Arc(Vector3 start, int count) {
    std::vector<Vector3> points;
    for (int i = 1; i <= count; ++i) {
        const float angle = 10.0f * static_cast<float>(i);
        points.push_back(start + Vector3(3 - 3 * engine::CosDeg(angle), 0, 3 * engine::SinDeg(angle)));
    }
    return points;
}

TEST(GougeSplineTest, StrokesGrowTheSplineUntilItIsFinished) {
    struct Case {
        std::string Name;
        std::vector<Vector3> Fingers;
        // The first call that reports the gouge finished (every later one does too); -1 for none.
        int FinishedFrom;
        int Points;
        float Length;
        Vector2 LastPoint;
        int Samples;
    };
    std::vector<Vector3> straight;
    for (int i = 1; i <= 26; ++i) {
        straight.push_back({0, 0, 0.4f * static_cast<float>(i)});
    }
    const std::vector<Case> cases = {
        {"new spline: a stub straight downhill", {}, -1, 2, 0.25f, {0, 0.25f}, 2},
        {"0.35 m from the start is too close", {{0, 0, 0.35f}}, -1, 2, 0.25f, {0, 0.25f}, 2},
        {"0.36 m replaces the stub", {{0, 0, 0.36f}}, -1, 2, 0.36f, {0, 0.36f}, 2},
        {"0.35 m from the last real point is too close", {{0, 0, 1}, {0.35f, 0, 1}}, -1, 2, 1, {0, 1}, 5},
        {"0.36 m from the last real point", {{0, 0, 1}, {0, 0, 1.36f}}, -1, 3, 1.36f, {0, 1.36f}, 6},
        {"the point that makes 40 samples finishes it",
         {straight.begin(), straight.begin() + 25}, 24, 26, 10, {0, 10}, 40},
        {"later points still move the end", straight, 24, 27, 10.4f, {0, 10.4f}, 40},
        {"a long first point is capped at 40 samples but not finished", {{0, 0, 12}}, -1, 2, 12, {0, 12}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GougeSpline spline(Vector3::Zero, true);
        const std::vector<bool> finished = Draw(spline, c.Fingers);
        for (int i = 0; i < static_cast<int>(finished.size()); ++i) {
            EXPECT_EQ(finished[i], c.FinishedFrom >= 0 && i >= c.FinishedFrom) << "call " << i;
        }
        ASSERT_EQ(static_cast<int>(spline.Points().size()), c.Points);
        EXPECT_NEAR(spline.Length(), c.Length, 1e-4f);
        EXPECT_EQ(spline.Lengths().back(), spline.Length());
        EXPECT_EQ(spline.Points().back(), c.LastPoint);
        EXPECT_EQ(spline.NumSamples(), c.Samples);
        // The end sample follows the last point, flattened once the gouge is finished.
        EXPECT_EQ(spline.EndSample().Position, World(c.LastPoint));
        EXPECT_EQ(spline.EndSample().SplineDist, spline.Length());
        EXPECT_EQ(spline.EndSample().Flatten, c.FinishedFrom >= 0);
    }
}

// Samples sit at 0, 0.125, 0.375, ... and each is made once the spline reaches 0.125 m beyond
// it: min(40, 1 + floor(length / 0.25)) of them.
TEST(GougeSplineTest, SamplesAreEvenlySpacedFromHalfASpacingIn) {
    const Vector3 start{1.5f, 0, 2};
    for (const float length : {0.36f, 0.99f, 1.0f, 1.26f, 9.74f, 9.75f, 12.0f}) {
        SCOPED_TRACE(length);
        GougeSpline spline(start, true);
        spline.AddPoint(start + Vector3(0, 0.7f, length));
        const int expected = std::min(40, 1 + static_cast<int>(std::floor(length / 0.25f)));
        ASSERT_EQ(spline.NumSamples(), expected);
        EXPECT_EQ(spline.Samples()[0].SplineDist, 0.0f);
        for (int i = 1; i < expected; ++i) {
            const float at = 0.125f + 0.25f * static_cast<float>(i - 1);
            EXPECT_EQ(spline.Samples()[i].SplineDist, at) << "sample " << i;
            EXPECT_EQ(spline.Samples()[i].Position, Vector3(0, 0, at)) << "sample " << i;
        }
    }
}

TEST(GougeSplineTest, TheFirstAcceptedPointReplacesTheStubAndRemakesTheSamples) {
    const Vector3 start{1, 0, 2};
    GougeSpline spline(start, true);
    EXPECT_TRUE(spline.UsingFakeFirstPoint);
    EXPECT_EQ(spline.Samples()[1].Position, Vector3(0, 0, 0.125f));
    EXPECT_EQ(spline.EndPos(), start + Vector3(0, 0, 0.25f));

    // 1.6 m along (0.6, 0.8); the finger's height does not count.
    spline.AddPoint(start + Vector3(0.96f, 5, 1.28f));
    EXPECT_FALSE(spline.UsingFakeFirstPoint);
    ASSERT_EQ(spline.Points().size(), 2u);
    EXPECT_NEAR(spline.Length(), 1.6f, 1e-5f);
    EXPECT_EQ(spline.Tangents()[0], Vector2(0.96f, 1.28f));
    EXPECT_EQ(spline.Tangents()[1], spline.Tangents()[0]);
    EXPECT_EQ(spline.StartPos(), start);
    EXPECT_EQ(spline.EndPos(), start + Vector3(0.96f, 0, 1.28f));

    ASSERT_EQ(spline.NumSamples(), 7);
    const Vector3 along{0.6f, 0, 0.8f};
    for (int i = 0; i < spline.NumSamples(); ++i) {
        SCOPED_TRACE(i);
        const GougeSplineSample& sample = spline.Samples()[i];
        EXPECT_EQ(sample.Position, along * sample.SplineDist);
        EXPECT_EQ(sample.Rotation * Vector3::Forward, along) << "local z follows the tangent";
        // The first sample is as long as it is wide, the others a sample spacing long.
        EXPECT_EQ(sample.Scale, Vector3(1, 1, i == 0 ? 1 : 0.25f));
        EXPECT_FALSE(sample.Flatten);
    }
    EXPECT_EQ(spline.EndSample().Rotation * Vector3::Forward, along);
    EXPECT_EQ(spline.EndSample().Scale, Vector3(1, 1, 1));
}

// After a first point 1 m straight downhill, the central direction of a chord turned by a
// degrees is a / 2: beyond 15 degrees the chord turns 15 from it, at its own length. A limited
// point more than 0.25 m from the finger gives up: the finger's point is taken and the gouge
// finishes, with the samples it adds and its end flattened.
TEST(GougeSplineTest, SharpTurnsAreLimitedOrStopTheGouge) {
    struct Case {
        std::string Name;
        Vector2 First;
        Vector2 Finger;
        Vector2 Expected;
        bool Stopped;
    };
    // The slanted U-turn below is only a test of the rounding while its dot product, worked
    // out as the turn limit does, lies below -1 (acos would give NaN there).
    const Vector2 slanted = Vector2(0.155f, 0.38f) / 2.0f;
    const Vector2 back = Vector2(0.155f, 0.38f) - Vector2(0.31f, 0.76f);
    ASSERT_LT(Vector2::Dot(slanted / slanted.Length(), back / back.Length()), -1.0f);

    const Vector2 first{0, 1};
    // Turning the 1 m chord back by an excess e over the limit moves its end 2 sin(e / 2) m:
    // chord turns that put the limited point 0.24 m and 0.3 m from the finger.
    const auto turnMoving = [](float metres) { return 2 * (15 + 2 * engine::Asin(metres / 2) * engine::RAD2DEG); };
    const float shift024 = turnMoving(0.24f);
    const float shift030 = turnMoving(0.3f);
    const std::vector<Case> cases = {
        {"a 14 degree turn is followed", first, first + Chord(28), first + Chord(28), false},
        {"20 degrees to the right becomes 15", first, first + Chord(40), first + Chord(35), false},
        {"20 degrees to the left becomes 15", first, first + Chord(-40), first + Chord(-35), false},
        {"limited 0.24 m from the finger", first, first + Chord(shift024), first + Chord(shift024 / 2 + 15), false},
        {"limited 0.3 m from the finger: stopped", first, first + Chord(shift030), first + Chord(shift030), true},
        {"back along the stroke: stopped", first, {0, 0.5f}, {0, 0.5f}, true},
        // Unit vectors whose dot product rounds to just below -1.
        {"back along a slanted stroke: stopped", {0.31f, 0.76f}, {0.155f, 0.38f}, {0.155f, 0.38f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GougeSpline spline(Vector3::Zero, true);
        spline.AddPoint(World(c.First));
        const int before = spline.NumSamples();
        EXPECT_EQ(spline.AddPoint(World(c.Finger)), c.Stopped);
        ASSERT_EQ(spline.Points().size(), 3u);
        EXPECT_EQ(spline.Points()[2], c.Expected);
        EXPECT_EQ(spline.Tangents()[2], c.Expected - c.First) << "the chord from the last point";
        EXPECT_NEAR(spline.Length(), c.First.Length() + (c.Finger - c.First).Length(), 1e-5f) << "the chord's length";
        EXPECT_EQ(spline.RenderingStopped(), c.Stopped);
        EXPECT_EQ(spline.EndSample().Flatten, c.Stopped);
        ASSERT_GT(spline.NumSamples(), before);
        for (int i = 0; i < spline.NumSamples(); ++i) {
            EXPECT_EQ(spline.Samples()[i].Flatten, c.Stopped && i >= before) << "sample " << i;
        }
    }
}

// Each point's cumulative length gives exactly that point and its tangent; before the start
// (where no segment lies, and for no distance at all) the first point, beyond the end the last.
TEST(GougeSplineTest, DataAtDistKnotsAndBothEnds) {
    const Vector3 start{2, 0, 3};
    GougeSpline spline(start, true);
    Draw(spline, Arc(start, 4));
    const auto& points = spline.Points();
    const auto& tangents = spline.Tangents();
    const auto& lengths = spline.Lengths();
    ASSERT_EQ(points.size(), 5u);
    const struct {
        float Distance;
        std::size_t Point;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-1, 0},
        {0, 0},
        {lengths[1], 1},
        {lengths[2], 2},
        {lengths[3], 3},
        {spline.Length(), 4},
        {spline.Length() + 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Distance);
        Vector3 position;
        Vector3 tangent;
        spline.DataAtDist(c.Distance, position, tangent);
        EXPECT_EQ(position, World(points[c.Point]));
        EXPECT_EQ(tangent, World(tangents[c.Point]));
    }

    // Between the knots the curve bends: half-way along a chord lies off the chord, out on the
    // arc about (3, 0) from the start.
    Vector3 position;
    Vector3 tangent;
    spline.DataAtDist((lengths[2] + lengths[3]) / 2, position, tangent);
    const Vector3 midChord = World((points[2] + points[3]) / 2.0f);
    EXPECT_GT((position - midChord).Length(), 1e-3f);
    EXPECT_NEAR((position - Vector3(3, 0, 0)).Length(), 3, 0.01f) << "on the arc";
}

// A straight spline 2 m downhill; tries at tenths of the clamped range, below its end.
TEST(GougeSplineTest, TheNearestSearchTriesTenthsOfTheRange) {
    const Vector3 start{1, 0, 1};
    GougeSpline spline(start, true);
    spline.AddPoint(start + Vector3(0, 0, 2));
    const struct {
        const char* Name;
        Vector3 Point;
        float From;
        float To;
        bool AllowUphill;
        float Expected;
        bool BadData;
    } cases[] = {
        {"nearest overall", {1.5f, 0, 2.05f}, 0, 2, true, 1.0f, false},
        {"nearest downhill of the point", {1.5f, 0, 2.05f}, 0, 2, false, 1.2f, false},
        {"all uphill of the point", {1, 0, 5}, 0, 2, false, -1, false},
        {"uphill allowed: the last try below the end", {1, 0, 5}, 0, 2, true, 1.8f, false},
        {"clamped to the spline", {1, 0, 5}, -3, 30, true, 1.8f, false},
        {"a range beyond the end", {1, 0, 5}, 2.5f, 3, true, -1, false},
        {"an empty range", {1, 0, 2}, 1, 1, true, -1, true},
        {"a reversed range", {1, 0, 2}, 1.5f, 0.5f, true, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::test::LogCapture log;
        const float found = spline.GetClosestSplineDistToPoint_Downhill(c.Point, c.From, c.To, c.AllowUphill);
        EXPECT_NEAR(found, c.Expected, 1e-5f);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Bad data for spline dist finction"), c.BadData);
        EXPECT_EQ(log.Count(LogLevel::Error), c.BadData ? 1 : 0);
    }
    // Between samples 1 and 2 (0.125 and 0.375 m): from 0 to 0.5 m.
    EXPECT_NEAR(spline.GetClosestSplineDistToPoint_WithinSamples_Downhill({1, 0, 5}, 1, 2, true), 0.45f, 1e-5f);
}

TEST(GougeSplineTest, AFollowOnGougeStartsFlattenedAndEachSplineTakesTheNextOrder) {
    for (const bool newInput : {true, false}) {
        SCOPED_TRACE(newInput);
        GougeSpline spline(Vector3::Zero, newInput);
        EXPECT_EQ(spline.Samples()[0].Flatten, !newInput);
        spline.AddPoint({0, 0, 1});
        EXPECT_EQ(spline.Samples()[0].Flatten, !newInput) << "also after the stub is replaced";
        for (int i = 1; i < spline.NumSamples(); ++i) {
            EXPECT_FALSE(spline.Samples()[i].Flatten);
        }
        EXPECT_FALSE(spline.EndSample().Flatten);
    }

    GougeSpline::NextSplineOrder = 7;
    const GougeSpline older(Vector3::Zero, true);
    const GougeSpline newer(Vector3::Zero, false);
    EXPECT_EQ(older.Order, 7);
    EXPECT_EQ(newer.Order, 8);
    EXPECT_EQ(GougeSpline::NextSplineOrder, 9);
}

// The decay time is the current hill's.
class GougeSplineBoostTest : public test::BallFixture {};

TEST_F(GougeSplineBoostTest, TheTouchSpeedBoostFadesOverTheHillsDecayTime) {
    GougeSpline spline(Vector3::Zero, true);
    spline.SetMaxTouchSpeed(0.8f);
    const float began = engine::Time::Now();
    spline.SetInputStartTime(began);
    Steps(10);
    const float elapsed = engine::Time::Now() - began;
    ASSERT_GT(elapsed, 0.0f);
    const struct {
        float DecayTime;
        bool IgnoreDecayTime;
        float Expected;
    } cases[] = {
        {elapsed * 4, false, 0.6f}, {elapsed * 2, false, 0.4f}, {elapsed, false, 0},
        {elapsed / 2, false, 0},    {elapsed, true, 0.8f},      {elapsed / 2, true, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DecayTime / elapsed);
        Handling().GougeSpeedBoostDecayTime = c.DecayTime;
        EXPECT_FLOAT_EQ(spline.GetCurrentSpeedBoost(c.IgnoreDecayTime), c.Expected);
    }
}

} // namespace
} // namespace squelbo
