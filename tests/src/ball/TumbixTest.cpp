#include "BallFixture.h"

#include "gouge/Gouge.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"
#include "hill/CurrentHill.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Vector3;
using test::BallFixture;

constexpr float Step = 0.02f;

using TumbixTest = BallFixture;

// Straight down from rest the speed follows the cap, 2 m/s times a momentum that gains
// 0.00025 a step, so after N steps the ball has come 0.04 N + 5e-6 N (N + 1) metres.
TEST_F(TumbixTest, RollsDownFollowingTheCapAsMomentumBuilds) {
    StartRolling();
    Steps(1000);
    EXPECT_NEAR(Ball().MomentumSpeedBoost(), 1.25f, 1e-4f);
    EXPECT_NEAR(Ball().Speed(), 2.5f, 1e-3f);
    Steps(1000);
    EXPECT_NEAR(Ball().MomentumSpeedBoost(), 1.5f, 1e-4f);
    EXPECT_NEAR(Ball().Speed(), 3.0f, 1e-3f);
    EXPECT_NEAR(Ball().Progress(), 100.01f, 0.02f);
    EXPECT_EQ(BallTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(BallTransform().Position().y, 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Momentum lost at half the full rate heading straight across, at the full rate heading
// uphill at -0.17 or steeper, and kept in between the thresholds.
TEST_F(TumbixTest, MomentumFollowsTheDownhillShareOfTheDirection) {
    const struct {
        Vector3 Direction;
        int Steps;
        float Momentum;
    } cases[] = {
        {{1, 0, 0}, 50, 1.25f},           {{1, 0, 0}, 100, 1.0f},     {{0.985f, 0, -0.17f}, 25, 1.25f},
        {{0, 0, -1}, 50, 1.0f},           {{0.95f, 0, 0.3f}, 50, 1.5f}, {{0.6f, 0, 0.8f}, 50, 1.5f},
    };
    Vector3 heading;
    BeforeBall([&heading] { Ball().SetVelocity(heading.Normalized() * 2.0f); });
    for (const auto& c : cases) {
        heading = Vector3::Forward;
        StartRolling();
        Steps(2010);
        ASSERT_FLOAT_EQ(Ball().MomentumSpeedBoost(), 1.5f);
        heading = c.Direction;
        Steps(c.Steps);
        EXPECT_NEAR(Ball().MomentumSpeedBoost(), c.Momentum, 1e-3f) << c.Direction << " for " << c.Steps << " steps";
    }
}

// Above the cap a ball sheds the excess in proportion to it (2 % a step), uphill it brakes to
// rest in 0.4 s from any speed (12.5 m/s per second at 5 m/s).
TEST_F(TumbixTest, SpeedAfterOneStepFromFiveOrTenMetresPerSecond) {
    const struct {
        Vector3 Velocity;
        float Speed;
    } cases[] = {
        {{0, 0, 10}, 10 + (2.0005f - 10) * Step},
        {{0, 0, 5}, 5 + (2.0005f - 5) * Step},
        {{5, 0, 0}, 5 + (2 - 5) * Step},
        {{0, 0, -5}, 5 - 12.5f * Step},
    };
    for (const auto& c : cases) {
        StartRolling();
        Ball().SetVelocity(c.Velocity);
        Steps(1);
        EXPECT_NEAR(Ball().Speed(), c.Speed, 1e-4f) << c.Velocity;
    }
}

TEST_F(TumbixTest, ExcessSpeedFadesInsteadOfDropping) {
    StartRolling();
    Ball().SetVelocity({0, 0, 10});
    Steps(50);
    const float cap = 2 * Ball().MomentumSpeedBoost();
    EXPECT_NEAR(Ball().Speed() - cap, 8 * std::pow(0.98f, 50.0f), 0.05f);
}

// A ball moving towards an edge is put on the limit (6 - 0.25 x 0.6) and turned back; one
// resting on it or moving away is left alone, one past it is put back silently, and a hill
// narrower than the ball has no edge.
TEST_F(TumbixTest, HillEdges) {
    const struct {
        const char* Name;
        float HalfWidth;
        float X;
        Vector3 Velocity;
        bool Hit;
        float ExpectedX; // when not a hit
    } cases[] = {
        {"towards the right", 6, 5.8f, {3, 0, 0}, true, 0},
        {"towards the left", 6, -5.8f, {-3, 0, 0}, true, 0},
        {"resting on the limit", 6, 5.85f, {0, 0, 2}, false, 5.85f},
        {"past the limit, not moving across", 6, 6.2f, {0, 0, 2}, false, 5.85f},
        {"moving away", 6, 5.84f, {-3, 0, 0}, false, 5.84f - 2.98f * Step},
        {"hill narrower than the ball", 0.1f, 3, {3, 0, 0}, false, 3 + 2.98f * Step},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Hill().HillHalfWidth = c.HalfWidth;
        StartRolling();
        BallTransform().SetPosition({c.X, 0.25f, 0});
        Ball().SetVelocity(c.Velocity);
        audio->Clear();
        const int bouncesBefore = CurrentRunStats::Instance()->Stats().TotalBounced();
        Steps(1);

        const float x = BallTransform().Position().x;
        const auto posts = audio->Posts(Tumbix::AudioEventObstacleBounce);
        const int bounces = CurrentRunStats::Instance()->Stats().TotalBounced() - bouncesBefore;
        if (!c.Hit) {
            EXPECT_NEAR(x, c.ExpectedX, 1e-3f);
            EXPECT_TRUE(posts.empty());
            EXPECT_EQ(bounces, 0);
            continue;
        }
        const float limit = c.X > 0 ? 5.85f : -5.85f;
        EXPECT_LT(Ball().Velocity().x * c.Velocity.x, 0) << "turned back";
        EXPECT_NEAR(x, limit + Ball().Velocity().x * Step, 1e-5f) << "moved in from the limit";
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts[0].Action, engine::AudioAction::SetSwitch);
        EXPECT_EQ(posts[0].Param, engine::AudioParam("BounceObstacleLarge"));
        EXPECT_EQ(posts[1].Action, engine::AudioAction::Play);
        EXPECT_EQ(bounces, 1);
        EXPECT_EQ(CurrentRunStats::Instance()->Stats().CurrentBounceRow("Gutter"), 1);
    }
}

TEST_F(TumbixTest, EdgeBouncesCountOnlyAtTheTopOfTheHill) {
    StartRolling();
    Run().SetState(RunState::RollingApproach);
    BallTransform().SetPosition({5.8f, 0.25f, 0});
    Ball().SetVelocity({3, 0, 0});
    Steps(1);
    EXPECT_EQ(audio->Posts(Tumbix::AudioEventObstacleBounce).size(), 2u);
    EXPECT_EQ(CurrentRunStats::Instance()->Stats().TotalBounced(), 0);
}

TEST_F(TumbixTest, SizeIsFlooredAtTheStartSizeAndSetsTheRadiusAndHeight) {
    StartRolling();
    Ball().SetSize(0.5f);
    EXPECT_FLOAT_EQ(Ball().Size(), 1.0f);
    EXPECT_FLOAT_EQ(Ball().RadiusMeters(), 0.25f);
    Ball().SetSize(101);
    EXPECT_NEAR(Ball().RadiusScale(), 3.273f, 1e-3f);
    EXPECT_FLOAT_EQ(BallTransform().LocalScale().x, Ball().RadiusScale());
    EXPECT_FLOAT_EQ(Ball().RadiusMeters(), Ball().RadiusScale() * 0.25f);
    Ball().SetHeight(0.5f);
    EXPECT_FLOAT_EQ(BallTransform().Position().y, Ball().RadiusMeters() + 0.5f);
    EXPECT_FLOAT_EQ(Ball().HeightOffGround(), 0.5f);
    // The Quest cap grows with the radius gained.
    EXPECT_NEAR(Ball().MaxSpeedForCurrentRadius(), 2 + 2.273f * 8 / 7, 1e-3f);
}

// A ball of no radius would spin infinitely fast; it rolls without turning instead.
TEST_F(TumbixTest, ABallOfNoRadiusDoesNotSpin) {
    Handling().ModelRadiusMeters = 0;
    StartRolling();
    Steps(20);
    const engine::Quaternion rotation = BallTransform().Rotation();
    EXPECT_EQ(rotation, engine::Quaternion::Identity);
    EXPECT_GT(Ball().Progress(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TumbixTest, RollingTurnsTheBallAboutItsSpinAxis) {
    StartRolling();
    Steps(10);
    // Rolling forward, the top of the ball turns forward.
    const Vector3 top = BallTransform().Rotation() * Vector3::Up;
    EXPECT_GT(top.z, 0.1f);
    EXPECT_NEAR(top.x, 0, 1e-5f);
}

// A number gone wrong stops the ball where it last was, with one error in a run.
TEST_F(TumbixTest, NonFiniteNumbersStopTheBallOncePerRunWithOneError) {
    bool poison = false;
    BeforeBall([&poison] {
        if (poison) {
            Ball().SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 1});
            poison = false;
        }
    });
    for (int run = 1; run <= 2; ++run) {
        StartRolling();
        Steps(10);
        for (int time = 0; time < 2; ++time) {
            const Vector3 before = BallTransform().Position();
            poison = true;
            Steps(1);
            EXPECT_EQ(BallTransform().Position(), before);
            EXPECT_EQ(Ball().Velocity(), Vector3::Zero);
            Steps(5);
            EXPECT_GT(Ball().Progress(), before.z) << "rolls on";
        }
        EXPECT_EQ(log.Count(LogLevel::Error), run);
    }
}

TEST_F(TumbixTest, TheBallFollowsTheRunsStates) {
    StartRolling();
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::HillRolling);
    Run().SetState(RunState::RollingApproach);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::HillRolling);

    Run().SetState(RunState::RollingFinalMoments);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::FinalMomentsRolling);
    float progress = Ball().Progress();
    Steps(10);
    EXPECT_GT(Ball().Progress(), progress) << "the final moments roll on";

    // Without a boss its death sequence counts as over, so the ball lands 1 s after the
    // flight's 2.5 s.
    Run().SetState(RunState::Flying);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Flying);
    Steps(173);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Flying);
    Steps(3);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Landed);
    EXPECT_TRUE(Ball().Landed());

    Ball().ResetForRun();
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::NotStarted);
    EXPECT_EQ(BallTransform().Position(), Vector3(0, 0.25f, 0));
    EXPECT_EQ(Ball().Speed(), 0.0f);
    Steps(5);
    EXPECT_EQ(BallTransform().Position(), Vector3(0, 0.25f, 0)) << "a ball not started stays";

    Ball().StartRun();
    Steps(5);
    Run().SetState(RunState::ConsumedByAvalanche);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::ConsumedByAvalanche);
    EXPECT_EQ(Ball().Speed(), 0.0f);
    EXPECT_LT(BallTransform().Position().y + Ball().RadiusMeters(), 0.0f) << "swept under the ground, top and all";
    progress = Ball().Progress();
    Steps(5);
    EXPECT_EQ(Ball().Progress(), progress);
    Ball().ResetForRun();
    EXPECT_EQ(BallTransform().Position(), Vector3(0, 0.25f, 0)) << "the next run's ball is back on the hill";
}

TEST_F(TumbixTest, APausedRunHoldsTheBall) {
    StartRolling();
    Steps(5);
    Run().Pause(false);
    const float progress = Ball().Progress();
    const float timeInState = Ball().TimeInState();
    Steps(5);
    EXPECT_EQ(Ball().Progress(), progress);
    EXPECT_EQ(Ball().TimeInState(), timeInState);
    Run().Unpause();
    Steps(1);
    EXPECT_GT(Ball().Progress(), progress);
}

class TumbixGougeTest : public BallFixture {
protected:
    GougeSectionCollider& Section(std::shared_ptr<GougeSpline> spline) {
        GougeSectionCollider* made = nullptr;
        harness.Build("Section", [&made, &spline](engine::Object& root) {
            made = root.AddComponent<GougeSectionCollider>().Get();
            made->Spline = spline;
        });
        return *made;
    }

    std::vector<engine::AudioAction> RollSoundActions() const {
        std::vector<engine::AudioAction> actions;
        for (const auto& post : audio->Posts(Tumbix::AudioEventTumbixRoll)) {
            actions.push_back(post.Action);
        }
        return actions;
    }
};

TEST_F(TumbixGougeTest, TheBallTakesANewerOrEqualSplineUnlessTheSectionTouchesItsLast) {
    const auto older = std::make_shared<GougeSpline>(Vector3::Zero, true);
    const auto newer = std::make_shared<GougeSpline>(Vector3::Zero, true);
    ASSERT_LT(older->Order, newer->Order);
    GougeSectionCollider& onNewer = Section(newer);
    GougeSectionCollider& onOlder = Section(older);
    StartRolling();
    audio->Clear();

    Ball().EnterGougeSection(onNewer, true);
    EXPECT_TRUE(Ball().InGouge());
    EXPECT_EQ(Ball().SplineWalker.Spline(), newer.get());
    EXPECT_EQ(RollSoundActions(), (std::vector{engine::AudioAction::Stop, engine::AudioAction::SetSwitch,
                                               engine::AudioAction::Play}));
    EXPECT_EQ(audio->Posts(Tumbix::AudioEventTumbixRoll)[1].Param, engine::AudioParam("TumbixRollSmall"));

    // An older gouge never takes the ball off a newer one, though its section is noted.
    Ball().EnterGougeSection(onOlder, true);
    EXPECT_EQ(Ball().SplineWalker.Spline(), newer.get());
    EXPECT_EQ(Ball().LastHitGougeSection(), &onOlder);

    // Newer gouges win ties.
    const auto tied = std::make_shared<GougeSpline>(Vector3::Zero, true);
    tied->Order = newer->Order;
    GougeSectionCollider& onTied = Section(tied);
    Ball().EnterGougeSection(onTied, true);
    EXPECT_EQ(Ball().SplineWalker.Spline(), tied.get());

    // A neighbour of the last section keeps the ball where it is.
    const auto newest = std::make_shared<GougeSpline>(Vector3::Zero, true);
    GougeSectionCollider& next = Section(newest);
    onTied.Next = &next;
    Ball().EnterGougeSection(next, true);
    EXPECT_EQ(Ball().SplineWalker.Spline(), tied.get());
    EXPECT_EQ(Ball().LastHitGougeSection(), &next);
}

// The walk ends the gouge (no spline has points yet): that step keeps the velocity it had.
TEST_F(TumbixGougeTest, LeavingByTheWalkKeepsTheVelocityForThatStep) {
    StartRolling();
    // A new gouge's 0.25 m stub ending where the ball is: its first step walks off the end.
    GougeSectionCollider& section = Section(std::make_shared<GougeSpline>(Tumbix::Position() - Vector3(0, 0, 0.25f), true));
    section.EndSample = 1;
    Ball().SetVelocity({1, 0, 2});
    Ball().EnterGougeSection(section, true);
    audio->Clear();
    Steps(1);
    EXPECT_FALSE(Ball().InGouge());
    EXPECT_EQ(Ball().SplineWalker.Spline(), nullptr);
    EXPECT_EQ(Ball().Velocity(), Vector3(1, 0, 2));
    EXPECT_EQ(RollSoundActions(), std::vector{engine::AudioAction::Pause});
}

// Once the run allows a flick the ball drops out of its gouge and rolls freely in that step.
TEST_F(TumbixGougeTest, AFlickZoneTakesTheBallOutOfItsGouge) {
    GougeSectionCollider& section = Section(std::make_shared<GougeSpline>(Vector3::Zero, true));
    StartRolling();
    Ball().SetVelocity({1, 0, 2});
    Ball().EnterGougeSection(section, true);
    Run().SetState(RunState::RollingApproach);
    Steps(1);
    EXPECT_FALSE(Ball().InGouge());
    EXPECT_NE(Ball().Velocity(), Vector3(1, 0, 2));
}

TEST_F(TumbixGougeTest, LeavingASplineAndNewGouges) {
    const auto riding = std::make_shared<GougeSpline>(Vector3::Zero, true);
    const GougeSpline other(Vector3::Zero, true);
    GougeSectionCollider& section = Section(riding);
    StartRolling();
    Ball().EnterGougeSection(section, true);
    Ball().LeaveGougeSpline(other);
    EXPECT_TRUE(Ball().InGouge());
    Ball().LeaveGougeSpline(*riding);
    EXPECT_FALSE(Ball().InGouge());

    // A gouge has no capsule to enter yet.
    Gouge* gouge = nullptr;
    harness.Build("Gouge", [&gouge](engine::Object& root) { gouge = root.AddComponent<Gouge>().Get(); });
    Ball().NewGougeStarted(*gouge);
    EXPECT_FALSE(Ball().InGouge());
}

// The gouge boost with hill 1's handling: above the ratio 0.2 of the groove's downhill share it
// rises to full at 0.8; the stroke's touch speed b scales it between 1 and the top, 2 above the
// bottom zone's mark (fading with the 5 s decay from the stroke's start) and 6 past it (no decay).
// There a boost once reached never falls, in a weaker gouge or out of any; above the mark a
// weaker gouge sets its own boost and out of one it falls by 4 a second.
TEST_F(TumbixGougeTest, TheGougeBoostByDownhillShareTouchSpeedAndTheBottomZone) {
    ASSERT_EQ(Handling().GougeDownHillRatioForMinBoost, 0.2f);
    ASSERT_EQ(Handling().GougeDownHillRatioForMaxBoost, 0.8f);
    ASSERT_EQ(Handling().GougeMaxBoost, 2.0f);
    ASSERT_EQ(Handling().GougeMaxBoostInBottomZone, 6.0f);
    const float zone = CurrentHill::Instance()->GougeBoostZoneProgress();
    ASSERT_LT(zone + 10, CurrentHill::Instance()->ShowHorizonProgress());
    const struct {
        const char* Name;
        bool InZone;
        float Downhill; // the groove's downhill share
        float Touch;    // b, the stroke's touch speed
        float Before;   // reached first, straight down at this touch speed (0: not)
        bool Leaves;    // then out of the gouge
        float Boost;    // before the stroke's fade: 1 + b x ratio x (top - 1)
        float Fading;   // the part of it that fades, by e / 5 with e the seconds since the stroke began
    } cases[] = {
        {"above the mark, straight down", false, 1, 1, 0, false, 2, 1},
        {"above the mark, half way between the ratios", false, 0.5f, 1, 0, false, 1.5f, 0.5f},
        {"past the mark, straight down", true, 1, 1, 0, false, 6, 0},
        {"past the mark, half way between the ratios, half the touch speed", true, 0.5f, 0.5f, 0, false, 2.25f, 0},
        {"past the mark, a weaker gouge after 4", true, 1, 0.2f, 0.6f, false, 4, 0},
        {"past the mark, out of the gouge after 4", true, 1, 0.2f, 0.6f, true, 4, 0},
        {"above the mark, a weaker gouge after 2", false, 1, 0.2f, 1, false, 1.2f, 0.2f},
        {"above the mark, out of the gouge after 2", false, 1, 0.2f, 1, true, 2 - 4 * Step, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartRolling();
        const Vector3 ground{0, 0, c.InZone ? zone + 5 : zone - 5};
        BallTransform().SetPosition(ground);
        const float across = std::sqrt(1 - c.Downhill * c.Downhill);
        const auto spline = std::make_shared<GougeSpline>(ground, true);
        spline->AddPoint(ground + Vector3(across, 0, c.Downhill) * 3);
        spline->SetInputStartTime(engine::Time::FixedTime());
        GougeSectionCollider& section = Section(spline);
        section.EndSample = spline->NumSamples() - 1;
        Ball().EnterGougeSection(section, true);
        if (c.Before > 0) {
            spline->SetMaxTouchSpeed(c.Before);
            Steps(1);
        }
        spline->SetMaxTouchSpeed(c.Touch);
        const float before = Ball().GougeSpeedBoost();
        if (c.Leaves) {
            Ball().LeaveGougeSpline(*spline);
        }
        Steps(1);
        const float e = engine::Time::FixedTime() - spline->InputStartTime();
        const float expected = c.Leaves ? (c.InZone ? before : before - 4 * Step) : c.Boost - c.Fading * e / 5;
        EXPECT_NEAR(Ball().GougeSpeedBoost(), expected, 1e-4f);
        EXPECT_NEAR(Ball().GougeSpeedBoost(), c.Boost, c.InZone ? 1e-4f : 0.02f);
    }
}

TEST(TumbixWithoutABallTest, ReadersOfTheBallGetNeutralValues) {
    engine::test::Harness harness;
    EXPECT_EQ(Tumbix::Instance(), nullptr);
    EXPECT_EQ(Tumbix::ProgressSafe(), 0.0f);
    EXPECT_EQ(Tumbix::Position(), Vector3::Zero);
}

} // namespace
} // namespace squelbo
