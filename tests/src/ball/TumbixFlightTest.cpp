#include "BallFixture.h"

#include "ball/FlightData.h"
#include "hill/BossMonster.h"
#include "input/InGameControllerInput.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputNames.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace squelbo {
namespace {

using engine::Vector3;

// The shipped tuning: 30 to 1000 m, clay weighed 0.8 against the flick's 0.2, 1500 clay for
// the longest flight.
TEST(FlightDataTest, ThePlanWeighsClayAndTheFlickByWhatTheClayEarned) {
    TumbixHandlingParams handling;
    const struct {
        float Clay;
        float Flick;
        float Distance;
    } cases[] = {
        {0, 0, 30},
        {1500, 0, 806},
        {1500, 1, 1000},
        {3000, 1, 1000},
        // No clay earns 30 m; the full clay share would earn 30 + 970 x 0.8 = 806 m. The flick
        // counts 0.2 x (30 x 1 / 806) = 0.0074442 of the range: 30 + 970 x 0.0074442 = 37.221 m.
        {0, 1, 37.221f},
        // Half the clay: a share of 0.8 x 0.5 = 0.4, earning 30 + 970 x 0.4 = 418 m. The half flick
        // adds 0.2 x (418 x 0.5 / 806) = 0.051861: 30 + 970 x 0.451861 = 468.305 m.
        {750, 0.5f, 468.305f},
    };
    for (const auto& c : cases) {
        FlightData plan;
        plan.CalculateForClayAndFlick(c.Clay, c.Flick, handling, 140);
        EXPECT_NEAR(plan.DistanceToFly(), c.Distance, 0.01f) << c.Clay << " clay, flick " << c.Flick;
        EXPECT_EQ(plan.StartDistance, 140.0f);
        EXPECT_EQ(plan.TotalTime, 2.5f);
        EXPECT_NEAR(plan.LandDistance(), 140 + c.Distance, 0.01f);
    }
}

// Up and down one parabola over the flight time, on down past it; the distance stops at the
// landing and the point at a distance follows the same arc.
TEST(FlightDataTest, TheHeightRisesToItsTopHalfwayAndFallsOnPastTheEnd) {
    FlightData plan;
    plan.FlightDistance = 100;
    plan.TotalTime = 2;
    plan.MaxHeight = 12;
    plan.StartDistance = 50;
    EXPECT_EQ(plan.GetHeightATTime(0), 0.0f);
    EXPECT_FLOAT_EQ(plan.GetHeightATTime(0.5f), 9);
    EXPECT_FLOAT_EQ(plan.GetHeightATTime(1), 12);
    EXPECT_FLOAT_EQ(plan.GetHeightATTime(1.5f), 9);
    EXPECT_EQ(plan.GetHeightATTime(2), 0.0f);
    EXPECT_FLOAT_EQ(plan.GetHeightATTime(2.5f), -15);
    EXPECT_FLOAT_EQ(plan.GetDistAtTime(1), 100);
    EXPECT_FLOAT_EQ(plan.GetDistAtTime(3), 150);
    EXPECT_FLOAT_EQ(plan.GetFlightProgressAtTime(0.5f), 0.25f);
    EXPECT_EQ(plan.GetPointAtDistance(100), Vector3(0, 12, 100));
    EXPECT_EQ(plan.GetPointAtDistance(175).z, 150.0f);

    FlightData unplanned;
    EXPECT_EQ(unplanned.GetHeightATTime(1), 0.0f) << "a plan of no time has no arc";
    EXPECT_EQ(unplanned.GetFlightProgressAtTime(1), 1.0f);

    TumbixHandlingParams handling;
    plan.CalculateForGameOver(handling, 80);
    EXPECT_EQ(plan.DistanceToFly(), 1.0f);
    EXPECT_EQ(plan.MaxHeight, 12.5f);
    EXPECT_EQ(plan.StartDistance, 80.0f);
}

// Slowest (0.1) 2 m before the board's stick, full speed within the 2 m after, then faster
// again; never above 1.
TEST(FlightDataTest, ThePrizeBoardSlowsTheFlightAsTheBallComesNear) {
    const struct {
        float Z;
        float Scale;
    } cases[] = {
        {97, 0.109f}, {0, 0.982f}, {-100, 1}, {98, 1}, {100, 1}, {100.5f, 0.22f}, {150, 0.616f}, {1000, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Tumbix::PrizeBoardBulletTime(c.Z, 100), c.Scale, 1e-4f) << c.Z;
    }
}

class TumbixFlickTest : public test::BallFixture {
protected:
    TumbixFlickTest() : BallFixture(true) {
        NewFlickEventConnection = Tumbix::NewFlickEvent.SubscribeScoped([this](FlickAudio grade) { grades.push_back(grade); });
    }

    ~TumbixFlickTest() override {
        BossMonster::ProgressToStartFlying = 0;
        engine::Application::SetScreen(engine::Application::ScreenWidth(), engine::Application::ScreenHeight(), 160);
        engine::Time::SetTimeScale(1);
    }

    void StartApproach() {
        StartRolling();
        Run().SetState(RunState::RollingApproach);
        grades.clear();
    }

    // Presses at the start point, holds for a frame, releases at the end point; the ball has
    // measured it once the step after the release's frame has run.
    void Swipe(Vector3 from, Vector3 to) {
        input->MouseMove(from.x, from.y);
        input->Press();
        Steps(2);
        input->MouseMove(to.x, to.y);
        input->Release();
        Steps(2);
    }

    // A ball this far through its growth, 0 to 1.
    static void GrowTo(float share) {
        const TumbixHandlingParams& handling = Handling();
        const float scale = handling.OriginalRadiusScale + share * (handling.MaxRadiusScale - handling.OriginalRadiusScale);
        Ball().SetSize(handling.SizeAtRadiusMeters(scale * handling.ModelRadiusMeters));
    }

    std::vector<FlickAudio> grades;
    engine::ScopedConnection NewFlickEventConnection;
};

// Start and end 2 steps (0.04 s) apart: at 160 dpi a swipe of 96 px is 15 inches a second, half
// of the fastest; a level swipe still flicks, a downward one does not, and with no density
// reported the swipe is measured at 72 dpi.
TEST_F(TumbixFlickTest, ASwipeUpFlicksByItsSpeed) {
    const struct {
        const char* Name;
        float Dpi;
        Vector3 From;
        Vector3 To;
        float Power; // -1: no flick
    } cases[] = {
        {"up", 160, {300, 100, 0}, {300, 196, 0}, 0.5f},
        {"up and sideways", 160, {300, 100, 0}, {372, 196, 0}, 0.625f},
        {"level", 160, {300, 100, 0}, {348, 100, 0}, 0.25f},
        {"down", 160, {300, 196, 0}, {300, 100, 0}, -1},
        {"faster than the fastest", 160, {300, 100, 0}, {300, 400, 0}, 1},
        {"no density reported", 0, {300, 100, 0}, {300, 143.2f, 0}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Application::SetScreen(engine::Application::ScreenWidth(), engine::Application::ScreenHeight(), c.Dpi);
        StartApproach();
        Swipe(c.From, c.To);
        if (c.Power < 0) {
            EXPECT_TRUE(grades.empty());
            EXPECT_FALSE(Ball().HasFlickBoosted());
            continue;
        }
        ASSERT_EQ(grades.size(), 1u);
        EXPECT_NEAR(Ball().FlickBoostNormalised(), c.Power, 1e-3f);
        EXPECT_NEAR(Ball().FlickSpeedBoost(), 1 + 5 * c.Power, 5e-3f);
        EXPECT_TRUE(Ball().HasFlickBoosted());
        EXPECT_TRUE(SaveData::Instance()->Progress.HasFlicked.Set);
    }
}

// A press and a release in one step only start a flick, which the next release ends; at the
// top of the hill nothing flicks at all.
TEST_F(TumbixFlickTest, APressAndReleaseInOneStepOnlyStartAFlick) {
    StartApproach();
    input->MouseMove(300, 100);
    input->Press();
    input->Release();
    Steps(2);
    EXPECT_TRUE(grades.empty());
    input->MouseMove(300, 196);
    input->Press();
    input->Release();
    Steps(2);
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_GT(Ball().FlickBoostNormalised(), 0.0f);

    StartRolling();
    grades.clear();
    Swipe({300, 100, 0}, {300, 400, 0});
    EXPECT_TRUE(grades.empty());
    EXPECT_FALSE(Ball().HasFlickBoosted());
}

// The joypad flicks by how soon a release follows the last: 0.3 s apart gives power 0.7.
TEST_F(TumbixFlickTest, AJoypadFlicksWithOneLessItsReleaseGap) {
    input->ConnectJoypad("Pad");
    StartApproach();
    // A first release more than 1 s into the game flicks at power 0.
    Steps(55);
    const auto tap = [this] {
        input->PressButton(std::string(engine::ButtonFire));
        Steps(1);
        input->ReleaseButton(std::string(engine::ButtonFire));
        Steps(2);
    };
    tap();
    Steps(12);
    tap();
    const auto* joypad = Ball().GetComponent<InGameControllerInput>();
    ASSERT_NE(joypad, nullptr);
    EXPECT_NEAR(joypad->FlickDelta(), 0.3f, 1e-3f);
    EXPECT_EQ(grades.size(), 2u);
    EXPECT_NEAR(Ball().FlickBoostNormalised(), 0.7f, 1e-3f);
    EXPECT_FALSE(joypad->FlickTriggeredByJoypad) << "taken by the ball";
}

// Grades by the run's best power, strictly above 0.9 and 0.6; sizes strictly above 0.66 and
// 0.33 of the ball's growth. Each flick shows its grade's effect and trail for the size, and a
// strong one lights that size's flame.
TEST_F(TumbixFlickTest, GradeAndSizePickTheEffects) {
    const struct {
        float Power;
        float Growth;
        FlickAudio Grade;
        std::size_t Size;
    } cases[] = {
        {0, 0, FlickAudio::Weak, 0},          {0.6f, 0.32f, FlickAudio::Weak, 0},  {0.6001f, 0.34f, FlickAudio::Medium, 1},
        {0.9f, 0.65f, FlickAudio::Medium, 1}, {0.9001f, 0.67f, FlickAudio::Strong, 2}, {1, 0, FlickAudio::Strong, 0},
    };
    const auto options = [](FlickAudio grade) {
        const Tumbix& ball = Ball();
        return grade == FlickAudio::Strong   ? std::pair(&ball.FlickParticleStrongOptions, &ball.FlyingParticleStrongOptions)
               : grade == FlickAudio::Medium ? std::pair(&ball.FlickParticleMediumOptions, &ball.FlyingParticleMediumOptions)
                                             : std::pair(&ball.FlickParticleWeakOptions, &ball.FlyingParticleWeakOptions);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.Power << ", growth " << c.Growth);
        StartApproach();
        GrowTo(c.Growth);
        ASSERT_EQ(Ball().SizeClass(), static_cast<int>(c.Size));
        Ball().DoFlick(c.Power);
        EXPECT_EQ(grades, std::vector{c.Grade});
        const auto [flicks, trails] = options(c.Grade);
        EXPECT_EQ(Ball().FlickParticles(), (*flicks)[c.Size].Get());
        EXPECT_EQ(Ball().FlyingParticles(), (*trails)[c.Size].Get());
        EXPECT_TRUE(Ball().FlyingParticles()->IsPlaying());
        engine::Object* flame = Ball().FlyingFlameEffect();
        if (c.Grade == FlickAudio::Strong) {
            ASSERT_EQ(flame, Ball().FlyingFlameEffectOptions[c.Size].Get());
            EXPECT_TRUE(flame->ActiveSelf());
        } else {
            EXPECT_EQ(flame, nullptr);
        }
    }
}

// A weaker flick keeps the best boost and power but still sounds and shows the best's grade;
// the reset turns every effect off and forgets the flick.
TEST_F(TumbixFlickTest, AWeakerFlickReplaysTheBestAndTheResetForgetsIt) {
    StartApproach();
    Ball().DoFlick(0.95f);
    Steps(30);
    Ball().DoFlick(0.1f);
    EXPECT_EQ(grades, (std::vector{FlickAudio::Strong, FlickAudio::Strong}));
    EXPECT_NEAR(Ball().FlickBoostNormalised(), 0.95f, 1e-6f);
    EXPECT_NEAR(Ball().FlickSpeedBoost(), 5.75f, 1e-5f);
    EXPECT_TRUE(Ball().FlickParticles()->IsPlaying()) << "the burst plays again";
    engine::Object* flame = Ball().FlyingFlameEffect();
    ASSERT_NE(flame, nullptr);
    EXPECT_NE(flame->Parent(), &Ball().GetObject()) << "beside the ball, not turning with it";

    engine::ParticleEffect* trail = Ball().FlyingParticles();
    StartRolling();
    EXPECT_FALSE(trail->IsPlaying());
    EXPECT_FALSE(flame->ActiveSelf());
    EXPECT_EQ(Ball().FlickParticles(), nullptr);
    EXPECT_EQ(Ball().FlyingParticles(), nullptr);
    EXPECT_EQ(Ball().FlyingFlameEffect(), nullptr);
    EXPECT_EQ(Ball().FlickBoostNormalised(), 0.0f);
    EXPECT_FALSE(Ball().HasFlickBoosted());
}

// The flick boost raises the cap the ball rolls under.
TEST_F(TumbixFlickTest, TheFlickBoostRaisesTheCap) {
    StartApproach();
    Steps(50);
    const float before = Ball().Speed();
    Ball().DoFlick(1);
    Steps(50);
    EXPECT_GT(Ball().Speed(), 4 * before);
}

// Past the gouge cap the ball runs on, speeding up by 2 m/s a second until it can strike the
// boss (5 m/s), and no faster.
TEST_F(TumbixFlickTest, TheLastMetresRunAtTheBossFastEnoughToStrikeIt) {
    StartApproach();
    const float capMark = CurrentHill::Instance()->GougeCapProgress();
    BallTransform().SetPosition({0, 0.25f, capMark + 1});
    Ball().SetVelocity({0, 0, 3});
    Run().SetState(RunState::RollingFinalMoments);
    ASSERT_EQ(Ball().CurrentState(), Tumbix::State::FinalMomentsRolling);
    Steps(1);
    EXPECT_NEAR(Ball().Speed(), 3.04f, 1e-5f);
    Steps(49);
    EXPECT_NEAR(Ball().Speed(), 5.0f, 0.04f);
    Steps(20);
    EXPECT_GE(Ball().Speed(), 5.0f);
    EXPECT_LT(Ball().Speed(), 5.04f + 1e-4f);
    EXPECT_GT(Ball().Direction().z, 0.99f);
}

// The plan is made on entering the final moments from the colour-0 clay and the best flick; the
// ball then flies it from the boss's start line, its trail for the flick's share of the flight,
// sinks past the landing point and lands 1 s after the flight time, at full time scale.
TEST_F(TumbixFlickTest, TheBallFliesItsPlanAndLands) {
    StartApproach();
    Ball().GetClayInstantly({0, 300});
    Ball().DoFlick(0.5f);
    BossMonster::ProgressToStartFlying = 140;
    // 30 to 1000 m, clay weighed 0.8 against the flick's 0.2, 1500 clay for the longest flight.
    std::tie(Handling().FlyDistanceMin, Handling().FlyDistanceMax, Handling().ClayNeededForMaxFlight) = std::tuple(30, 1000, 1500);
    std::tie(Handling().FlyFactor_Clay, Handling().FlyFactor_Gouge) = std::tuple(0.8f, 0.2f);
    Run().SetState(RunState::RollingFinalMoments);
    // 300 clay is a share of 0.8 x 300 / 1500 = 0.16, earning 30 + 970 x 0.16 = 185.2 m of the
    // full share's 806 m; the half flick adds 0.2 x (185.2 x 0.5 / 806) = 0.022978:
    // 30 + 970 x 0.182978 = 207.488 m.
    EXPECT_NEAR(Ball().Flight.DistanceToFly(), 207.488f, 0.01f);
    EXPECT_EQ(Ball().DistanceToFly(), 207);

    engine::ParticleEffect* trail = Ball().FlyingParticles();
    ASSERT_NE(trail, nullptr);
    Run().SetState(RunState::Flying);
    EXPECT_EQ(BallTransform().Position().z, 140.0f) << "the first step places the ball at once";
    EXPECT_EQ(Ball().FlightProgress(), 0);
    const float distance = Ball().Flight.DistanceToFly();
    struct Sample {
        int Steps;
        float Height;
        float Z;
        bool Trail;
    };
    const float height = Handling().FlyHeight;
    const Sample samples[] = {
        {62, height * (1 - 0.008f * 0.008f), 140 + distance * 0.496f, true},
        {63, height * (1 - 0.008f * 0.008f), 140 + distance * 0.504f, false},
        {125, 0, 140 + distance, false},
        {150, -height * 0.96f, 140 + distance, false},
    };
    int stepped = 0;
    for (const Sample& sample : samples) {
        Steps(sample.Steps - stepped);
        stepped = sample.Steps;
        SCOPED_TRACE(testing::Message() << "after " << stepped << " steps");
        EXPECT_NEAR(BallTransform().Position().y, sample.Height, 2e-3f * height);
        EXPECT_NEAR(BallTransform().Position().z, sample.Z, 1e-3f * distance);
        EXPECT_EQ(trail->IsPlaying(), sample.Trail);
        EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Flying);
    }
    EXPECT_LT(Ball().Velocity().y, 0) << "sinking";
    Steps(173 - stepped);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Flying);
    // Slowed for the board, the game speeds up again on landing.
    engine::Time::SetTimeScale(0.5f);
    EXPECT_TRUE(harness.RunUntil([] { return Ball().Landed(); }, 8));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace squelbo
