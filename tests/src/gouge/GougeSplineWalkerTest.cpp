#include "gouge/GougeSplineWalker.h"

#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace squelbo {
namespace {

using engine::Vector3;

class GougeSplineWalkerTest : public ::testing::Test {
protected:
    GougeSplineWalkerTest() {
        rider = harness.Build("Rider", [](engine::Object&) {}).Get();
        walker.ObjectToWalk = rider;
    }

    // The capsule a new gouge hands the ball first: samples 0 and 1.
    GougeSectionCollider& Section(std::shared_ptr<GougeSpline> spline, int startSample = 0, int endSample = 1) {
        GougeSectionCollider* made = nullptr;
        harness.Build("GougeSection", [&](engine::Object& root) {
            made = root.AddComponent<GougeSectionCollider>().Get();
            made->Spline = std::move(spline);
            made->StartSample = startSample;
            made->EndSample = endSample;
        });
        return *made;
    }

    // A stroke bending towards +x along an arc of radius 3 m, 10 degrees a point.
    static std::shared_ptr<GougeSpline> Curve(Vector3 start, int points) {
        auto spline = std::make_shared<GougeSpline>(start, true);
        for (int i = 1; i <= points; ++i) {
            const float angle = 10.0f * static_cast<float>(i);
            spline->AddPoint(start + Vector3(3 - 3 * engine::CosDeg(angle), 0, 3 * engine::SinDeg(angle)));
        }
        return spline;
    }

    // Ground distance from the rider to the spline, measured every centimetre along it.
    float DistanceToSpline(const GougeSpline& spline) const {
        const Vector3 at = rider->GetTransform().Position();
        float nearest = std::numeric_limits<float>::infinity();
        for (float d = 0; d <= spline.Length(); d += 0.01f) {
            Vector3 position;
            Vector3 tangent;
            spline.DataAtDist(d, position, tangent);
            const Vector3 offset = spline.StartPos() + position - at;
            nearest = std::min(nearest, Vector3(offset.x, 0, offset.z).Length());
        }
        return nearest;
    }

    void Move(Vector3 by) { rider->GetTransform().SetPosition(rider->GetTransform().Position() + by); }

    engine::test::Harness harness;
    engine::Object* rider = nullptr;
    GougeSplineWalker walker;
};

TEST_F(GougeSplineWalkerTest, ARiderFollowsACurveAndLeavesPastItsEnd) {
    const Vector3 start{2, 0, 3};
    const auto spline = Curve(start, 9);
    rider->GetTransform().SetPosition(start);
    ASSERT_TRUE(walker.StartNewSpline(&Section(spline), true));
    EXPECT_EQ(walker.Spline(), spline.get());
    EXPECT_EQ(walker.T, 0.0f);
    EXPECT_EQ(walker.Position, start);

    constexpr float Step = 0.1f;
    bool onSpline = true;
    int steps = 0;
    float lastT = walker.T;
    while (onSpline && steps < 200) {
        const Vector3 move = walker.Walk(Step, onSpline);
        EXPECT_NEAR(move.Length(), Step, 1e-5f) << "step " << steps;
        EXPECT_EQ(move.y, 0.0f);
        Move(move);
        ++steps;
        if (onSpline) {
            EXPECT_GT(walker.T, lastT) << "step " << steps;
            EXPECT_LT(DistanceToSpline(*spline), 0.03f) << "step " << steps;
        }
        lastT = walker.T;
    }
    EXPECT_FALSE(onSpline);
    EXPECT_GT(walker.T, spline->Length());
    // It leaves once the end is within a step, not before and not long after.
    EXPECT_NEAR(steps, spline->Length() / Step, 2);
    EXPECT_LT((rider->GetTransform().Position() - spline->EndPos()).Length(), 2 * Step);
}

TEST_F(GougeSplineWalkerTest, AStillOrBrokenStepGoesNowhere) {
    const auto spline = Curve(Vector3::Zero, 4);
    walker.StartNewSpline(&Section(spline, 0, 6), true);
    bool onSpline = false;
    Move(walker.Walk(0.3f, onSpline));
    Move(walker.Walk(0.3f, onSpline));
    const float t = walker.T;
    ASSERT_GT(t, 0.0f);

    const struct {
        float Dist;
        bool OnSpline;
    } cases[] = {
        {0, true},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
        {-std::numeric_limits<float>::infinity(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dist);
        bool still = !c.OnSpline;
        EXPECT_EQ(walker.Walk(c.Dist, still), Vector3::Zero);
        EXPECT_EQ(still, c.OnSpline);
        EXPECT_EQ(walker.T, t);
    }
}

// The walker starts at the nearest tried point between the capsule's samples (widened by half a
// spacing); with none downhill of the rider, at the start.
TEST_F(GougeSplineWalkerTest, StartingOnASectionAndOnNone) {
    const Vector3 start{1, 0, 1};
    const auto spline = std::make_shared<GougeSpline>(start, true);
    spline->AddPoint(start + Vector3(0, 0, 3));
    const struct {
        const char* Name;
        Vector3 Rider;
        int StartSample;
        int EndSample;
        bool AllowUphill;
        float T;
    } cases[] = {
        {"beside samples 2 to 7", {1.5f, 0, 2.1f}, 2, 7, true, 1.15f},
        {"downhill of the section, uphill allowed", {1, 0, 5}, 0, 1, true, 0.225f},
        {"downhill of the section, uphill not allowed", {1, 0, 5}, 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        rider->GetTransform().SetPosition(c.Rider);
        EXPECT_TRUE(walker.StartNewSpline(&Section(spline, c.StartSample, c.EndSample), c.AllowUphill));
        EXPECT_NEAR(walker.T, c.T, 1e-5f);
        EXPECT_EQ(walker.Position, start + Vector3(0, 0, walker.T));
        EXPECT_EQ(walker.Tangent.Normalized(), Vector3::Forward);
    }

    EXPECT_FALSE(walker.StartNewSpline(nullptr, true));
    EXPECT_EQ(walker.Spline(), nullptr);
    bool onSpline = true;
    EXPECT_EQ(walker.Walk(0.1f, onSpline), Vector3::Zero);
    EXPECT_FALSE(onSpline);
}

// While a rider waits on a new gouge's stub, or past the end of a gouge still being drawn, the
// spline changes under it: the first real point swings the stub to the finger's direction, and
// later points add to the end. The next step starts from the rider's nearest point on what is
// new, so it goes on down the groove instead of back to where the walker was.
TEST_F(GougeSplineWalkerTest, ARiderWaitingOnAStubOrAnEndTakesUpTheNewGrooveWhereItIs) {
    const struct {
        const char* Name;
        std::vector<Vector3> Before; // finger points before the rider rolls on
        bool WalksOffTheEnd;         // and then waits there
        float RollsTo;               // the rider's z when the spline changes
        Vector3 Next;                // the point that changes it
    } cases[] = {
        {"on the stub, before the finger moved", {}, false, 0.2f, {0, 0, 1}},
        {"past the stub's end", {}, true, 0.5f, {0, 0, 1}},
        {"past a real end", {{0, 0, 1}}, true, 1.3f, {0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto spline = std::make_shared<GougeSpline>(Vector3::Zero, true);
        for (const Vector3& point : c.Before) {
            spline->AddPoint(point);
        }
        rider->GetTransform().SetPosition(Vector3::Zero);
        ASSERT_TRUE(walker.StartNewSpline(&Section(spline, 0, spline->NumSamples() - 1), true));
        bool onSpline = true;
        if (c.WalksOffTheEnd) {
            for (int i = 0; onSpline && i < 100; ++i) {
                Move(walker.Walk(0.04f, onSpline));
            }
            ASSERT_FALSE(onSpline);
            walker.WaitAtEnd();
            EXPECT_EQ(walker.T, spline->Length());
        }
        rider->GetTransform().SetPosition({0, 0, c.RollsTo});
        if (c.WalksOffTheEnd) {
            walker.Walk(0.04f, onSpline);
            EXPECT_FALSE(onSpline) << "nothing new to walk on yet";
            walker.WaitAtEnd();
        }
        spline->AddPoint(c.Next);
        const Vector3 step = walker.Walk(0.04f, onSpline);
        EXPECT_TRUE(onSpline);
        EXPECT_NEAR(step.z, 0.04f, 1e-4f) << "on down the groove";
        EXPECT_NEAR(walker.T, c.RollsTo + 0.04f, 0.025f);
    }
}

} // namespace
} // namespace squelbo
