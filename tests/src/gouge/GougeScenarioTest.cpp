// Grooves drawn with a finger on the shipped game, headless from the first scene: the mouse is
// the finger, aimed at ground points through the run's camera.
//
// The numbers below come from the shipped content, on a 1280 x 720 screen. The hill-top camera
// sits 9 m from the ball's centre (0.25 m up), 50 degrees down, with a 45 degree field of view:
// 7.14 m above the ground and 5.79 m behind the ball, focal length 360 / tan 22.5 = 869 px.
// A screen row v px above the centre meets the ground 7.14 / tan(50 - atan(v / 869)) m ahead of
// the camera; the ball's own ground point is on row 344.8. The camera director measures the
// screen's width at a point half a screen beyond its left edge, 1280 px from the centre on the
// middle row, 9.33 m from the camera: 2 x 1280 / 869 x 9.33 = 27.47 m, so the camera may lag the
// ball by 0.085 x 27.47 = 2.33 m while a groove is drawn. Grooves are 0.8 m wide there. A frame
// is 1/30 s, a fixed step 0.02 s.
#include "src/content/PendingContentWarnings.h"
#include "src/shell/FlowFixture.h"
#include "support/HillsWithoutSpawnAreas.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/TumbixHandlingParams.h"
#include "gouge/Gouge.h"
#include "gouge/GougeCollider.h"
#include "gouge/GougeInput.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/test/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo::test {
namespace {

using engine::AudioAction;
using engine::Vector2;
using engine::Vector3;
using RunState = InGameController::State;

constexpr float FrameTime = 1.0f / 30;
constexpr float FixedStep = 0.02f;
// The screen's rows, and the row of the ground under the ball.
constexpr float ScreenCentreY = 360;
constexpr float BallGroundRow = 344.8f;

class GougeScenarioTest : public FlowFixture {
protected:
    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static Vector3 BallPosition() { return Ball().GetTransform().Position(); }
    static GougeManager& Manager() { return *GougeManager::Instance(); }

    // The ground under the ball, `lead` metres ahead of it.
    static Vector3 GroundAhead(float lead) {
        const Vector3 ball = BallPosition();
        return {ball.x, 0, ball.z + lead};
    }

    static Vector2 ScreenPointOf(Vector3 world) {
        const Vector3 point = engine::Camera::Main()->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // Metres ahead of the ball at which the hill-top camera's screen row meets the ground.
    static float GroundAheadOfBallAtRow(float row) {
        constexpr float height = 0.25f + 9 * 0.76604f;
        constexpr float behind = 9 * 0.64279f;
        constexpr float focal = 869.12f;
        const float degreesDown = 50 - std::atan((row - ScreenCentreY) / focal) * 57.29578f;
        return height / std::tan(degreesDown / 57.29578f) - behind;
    }

    // The finger over a ground point as the camera shows it now. The camera follows the ball a
    // step or two further before the touch is read, a few centimetres.
    void AimAt(Vector3 ground) { input->MouseMove(ScreenPointOf(ground)); }

    // The finger comes down over a ground point; the new gouge, or none.
    Gouge* TouchDown(Vector3 ground) {
        AimAt(ground);
        input->Press();
        harness.RunFrames(1);
        return GougeInput::CurrentGouge();
    }

    // The finger moves evenly over the ground from one point to the other.
    void DrawTo(Vector3 from, Vector3 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            AimAt(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            harness.RunFrames(1);
        }
    }

    void Lift() {
        input->Release();
        harness.RunFrames(1);
    }

    int Posted(std::string_view event, AudioAction action) const {
        const std::vector<engine::test::AudioRecorder::Post> posts = audio->Posts(event);
        return static_cast<int>(std::count_if(posts.begin(), posts.end(),
                                              [action](const auto& post) { return post.Action == action; }));
    }

    static std::vector<Gouge*> GougeObjects() { return Manager().GetObject().GetComponentsInChildren<Gouge>(true); }

    // The hill's shipped tuning the worked values rely on.
    static void ExpectShippedGougeHandling() {
        const TumbixHandlingParams& handling = Tumbix::Handling();
        EXPECT_EQ(handling.GougeMinBoost, 1.0f);
        EXPECT_EQ(handling.GougeMaxBoost, 2.0f);
        EXPECT_EQ(handling.GougeSpeedBoostDecayTime, 5.0f);
        EXPECT_EQ(handling.GougeDownHillRatioForMaxBoost, 0.8f);
        EXPECT_EQ(handling.SpeedToDropOutOfGouge, 1.0f);
    }

    // Into the run, with the ball rolling down the middle at about 2 m/s.
    void ReachRollingBall() {
        ReachRun();
        SettleRoll();
    }

    void SettleRoll() {
        harness.RunFrames(10);
        ASSERT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);
        ASSERT_NE(Tumbix::Instance(), nullptr);
        ASSERT_NE(GougeManager::Instance(), nullptr);
        ASSERT_NEAR(ScreenPointOf(GroundAhead(0)).y, BallGroundRow, 0.1f);
    }

    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

// A slow drag up the screen's middle, from the ball's ground point to row 600 over 30 frames
// (255 px a second, 0.2 screen widths: below the 0.5 that gives any boost). The last point drawn is on row 591.5, 35.09 degrees
// down: 4.39 m ahead of the ball, which has rolled on meanwhile; the finger's last 0.35 m may be
// left out.
TEST_F(GougeScenarioTest, AStraightStrokeIsRiddenFromItsTouchDownAndSoundsOnceAtEachEnd) {
    ReachRollingBall();
    const Vector2 start = ScreenPointOf(GroundAhead(0));
    audio->Clear();
    Gouge* gouge = TouchDown(GroundAhead(0));
    ASSERT_NE(gouge, nullptr);
    EXPECT_EQ(Manager().NumGouges(), 1);
    EXPECT_TRUE(Ball().InGouge()) << "the ball enters the new gouge at once";
    EXPECT_EQ(Ball().SplineWalker.Spline(), gouge->Spline().get());
    EXPECT_EQ(Posted("Gouge", AudioAction::Play), 1);
    const float ballAtTouchDown = Ball().Progress();
    EXPECT_NEAR(gouge->Spline()->StartPos().z, ballAtTouchDown, 0.01f);

    constexpr float endRow = 600;
    constexpr int frames = 30;
    for (int i = 1; i < frames; ++i) {
        input->MouseMove(start.x, start.y + (endRow - start.y) * static_cast<float>(i) / frames);
        harness.RunFrames(1);
        EXPECT_TRUE(Ball().InGouge()) << "frame " << i;
    }
    const float ballTravel = Ball().Progress() - ballAtTouchDown;
    const float lastRow = start.y + (endRow - start.y) * (frames - 1) / frames;
    Lift();

    const GougeSpline& spline = *gouge->Spline();
    EXPECT_EQ(spline.MaxTouchSpeed(), 0.0f);
    const float reach = GroundAheadOfBallAtRow(lastRow) + ballTravel;
    EXPECT_NEAR(GroundAheadOfBallAtRow(lastRow), 4.39f, 0.01f);
    EXPECT_LE(spline.Length(), reach + 0.02f);
    EXPECT_GE(spline.Length(), reach - GougeSpline::MinLengthBetweenPoints - 0.02f);
    const std::vector<Vector2>& points = spline.Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT((points[i] - points[i - 1]).Length(), GougeSpline::MinLengthBetweenPoints) << "point " << i;
        EXPECT_NEAR(points[i].x, 0.0f, 1e-4f) << "straight down the hill";
    }
    const int samples = spline.NumSamples();
    EXPECT_EQ(samples, std::min(40, 1 + static_cast<int>(std::floor(spline.Length() / 0.25f))));

    // One fixed capsule per five samples after the first, and the end capsule, in one chain.
    const GougeCollider& collider = *gouge->Collider();
    const int fixed = (samples - 1) / GougeCollider::SamplesPerCollider;
    ASSERT_EQ(static_cast<int>(collider.Colliders.size()), fixed);
    std::vector<const GougeSectionCollider*> chain;
    for (const auto& section : collider.Colliders) {
        chain.push_back(section.Get());
    }
    chain.push_back(collider.EndCollider.Get());
    ASSERT_NE(chain.back(), nullptr);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const GougeSectionCollider& section = *chain[i];
        EXPECT_EQ(section.Previous.Get(), i == 0 ? nullptr : chain[i - 1]) << "capsule " << i;
        EXPECT_EQ(section.Next.Get(), i + 1 == chain.size() ? nullptr : chain[i + 1]) << "capsule " << i;
        EXPECT_EQ(section.StartSample, 5 * static_cast<int>(i));
        EXPECT_EQ(section.EndSample, i + 1 == chain.size() ? samples - 1 : 5 * static_cast<int>(i + 1));
        EXPECT_FLOAT_EQ(section.Radius(), 0.4f);
    }

    EXPECT_TRUE(gouge->Finished);
    EXPECT_EQ(GougeInput::CurrentGouge(), nullptr);
    EXPECT_EQ(Posted("Gouge", AudioAction::Stop), 1);
    EXPECT_EQ(Posted("GougeEnd", AudioAction::Play), 1);
    harness.RunFrames(60);
    EXPECT_EQ(audio->Posts("Gouge").size(), 2u) << "nothing more while no finger is down";
    EXPECT_EQ(audio->Posts("GougeEnd").size(), 1u);
    EXPECT_EQ(Manager().NumGouges(), 1);
    ExpectNoComplaintsButPendingOnes(log);
}

// Up from the ball's ground point 128 px a frame: 3840 px/s, 3 screen widths a second, the
// "max" speed, so the touch speed is ((3 - 0.5) / (3 - 0.5))^2 = 1. Running straight downhill
// (tangent z 1, above the 0.8 for the full ratio) the boost is then 1 + (1 - e / 5) x (2 - 1),
// e the seconds since the finger came down. A new ball's speed is capped at 2 m/s x momentum x
// boost; as the cap falls (about 0.007 m/s a step) the ball sheds 2 % of its excess a step, so it
// runs above the cap by up to 0.007 x 0.98 / 0.02, about 0.35 m/s. Off the gouge, 30 m before the bottom
// zone, the boost falls by 4 a second, 0.08 a step, down to 1.
TEST_F(GougeScenarioTest, AQuickStrokeBoostsTheBallForFiveSecondsAndTheBoostFadesOffIt) {
    ReachRollingBall();
    ExpectShippedGougeHandling();
    const Vector2 start = ScreenPointOf(GroundAhead(0));
    input->MouseMove(start);
    harness.RunFrames(1);
    Gouge* gouge = TouchDown(GroundAhead(0));
    ASSERT_NE(gouge, nullptr);
    const float began = engine::Time::Now();
    for (int i = 1; i <= 2; ++i) {
        input->MouseMove(start.x, start.y + 128.0f * static_cast<float>(i));
        harness.RunFrames(1);
    }
    EXPECT_NEAR(gouge->Spline()->MaxTouchSpeed(), 1.0f, 1e-6f);
    input->Release();

    int ridden = 0;
    for (int frame = 0; frame < 120; ++frame) {
        harness.RunFrames(1);
        if (!Ball().InGouge()) {
            break;
        }
        ++ridden;
        const float downhill = Ball().SplineWalker.Tangent.Normalized().z;
        const float e = engine::Time::FixedTime() - began;
        const float boost = 1 + (1 - e / 5);
        EXPECT_GE(downhill, 0.8f);
        EXPECT_NEAR(Ball().GougeSpeedBoost(), boost, 1e-5f) << "after " << e << " s";
        const float cap = 2 * Ball().MomentumSpeedBoost() * boost;
        EXPECT_GE(Ball().Speed(), cap - 1e-3f);
        EXPECT_LE(Ball().Speed(), cap + 0.35f);
    }
    EXPECT_GT(ridden, 25) << "the ball rides the stroke's 4.8 m for about 1.2 s at about 4 m/s";
    ASSERT_FALSE(Ball().InGouge());
    EXPECT_LT(Ball().Progress(), CurrentHill::Instance()->GougeBoostZoneProgress());

    // From the first whole frame off the gouge on.
    float before = Ball().GougeSpeedBoost();
    EXPECT_GT(before, 1.5f);
    while (before > 1) {
        harness.RunFrames(1);
        const float expected = std::max(1.0f, before - 4 * FixedStep * static_cast<float>(harness.FixedStepsLastFrame()));
        EXPECT_NEAR(Ball().GougeSpeedBoost(), expected, 1e-5f);
        before = Ball().GougeSpeedBoost();
    }
    ExpectNoComplaintsButPendingOnes(log);
}

// A stroke from half a metre ahead of the ball to 3 m right and 5 m further, drawn over 30
// frames and then held. The ball rides the groove at 31 degrees off downhill (tangent z 0.86) to
// its end, and past it for the 0.35 m it waits for the held finger's next point. While the finger
// is down the held camera x stays within 2.33 m of the ball's x, give or take the ball's
// sideways step, because it is kept before the ball moves in the fixed step; the camera's own x
// eases a fifth of the way to it each step, and so trails by up to four more steps.
//
// Then the ball rolls on to 104 m; a stroke held still on the screen draws on as the camera
// follows the ball, until the ball passes the horizon mark (150 - 40 = 110 m): the stroke ends
// there and none starts while the finger stays down. A new run starts the camera on the hill's
// middle and numbers its gouges from 0 again.
// The hill spawns no monsters here: 110 m down it, those in the ball's lane would knock it off
// the held groove.
TEST_F(GougeScenarioTest, ADiagonalStrokeTakesTheBallAcrossAndAStrokeEndsAtTheHorizon) {
    // The roll to the horizon takes longer than the avalanche takes to catch a slow ball.
    HoldBackTheAvalanche();
    engine::ContentStore::Instance().AddSceneJson("hill1", HillSceneWithoutSpawnAreas(ShippedHillScene(1)));
    ReachRollingBall();
    ExpectShippedGougeHandling();
    const float allowed = GougeInput::CameraTumbixLagAllowed * CameraDirector::WorldScreenWidth();
    EXPECT_NEAR(CameraDirector::WorldScreenWidth(), 27.47f, 0.02f);
    const Vector3 from = GroundAhead(0.5f);
    const Vector3 to = from + Vector3{3, 0, 5};
    Gouge* diagonal = TouchDown(from);
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal->Spline()->Order, 0);
    EXPECT_TRUE(Ball().InGouge());

    float sideways = 0;
    int frames = 0;
    while (Ball().InGouge() && frames < 150) {
        ++frames;
        AimAt(from + (to - from) * (static_cast<float>(std::min(frames, 30)) / 30));
        harness.RunFrames(1);
        ASSERT_TRUE(GougeInput::Gouging());
        sideways = std::max(sideways, std::abs(Ball().Velocity().x) * FixedStep);
        const float x = BallPosition().x;
        EXPECT_LE(std::abs(GougeInput::CameraPausedX() - x), allowed + sideways + 1e-4f) << "frame " << frames;
        EXPECT_LE(std::abs(GougeInput::CameraTarget().x - x), allowed + 5 * sideways + 1e-4f) << "frame " << frames;
    }
    ASSERT_FALSE(Ball().InGouge()) << "the ball rides the groove to its end";
    const Vector3 end = diagonal->Spline()->EndPos();
    EXPECT_NEAR(end.x, to.x, 0.15f);
    EXPECT_LT(std::abs(BallPosition().x - end.x), 0.4f);
    EXPECT_LT(std::abs(BallPosition().z - end.z), 0.4f);
    EXPECT_GT(GougeInput::CameraPausedX(), 0.5f) << "the ball strayed past the lag allowed and took the camera along";
    Lift();

    ASSERT_TRUE(harness.RunUntil([] { return Ball().Progress() > 104; }, 2000));
    ASSERT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);
    audio->Clear();
    Gouge* held = TouchDown(GroundAhead(0.5f));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Spline()->Order, 1);
    ASSERT_TRUE(harness.RunUntil(
        [] { return InGameController::Instance()->CurrentState() == RunState::RollingApproach; }, 120));
    EXPECT_GT(Ball().Progress(), 110.0f);
    EXPECT_LT(Ball().Progress(), 110.15f) << "within a frame's roll at 3 m/s";
    EXPECT_EQ(GougeInput::CurrentGouge(), held) << "drawn up to the frame the mark is passed";
    harness.RunFrames(1);
    EXPECT_TRUE(held->Finished);
    EXPECT_EQ(GougeInput::CurrentGouge(), nullptr);
    EXPECT_FALSE(Ball().InGouge()) << "the flick zone takes the ball off the groove";
    EXPECT_EQ(Posted("Gouge", AudioAction::Stop), 1);
    EXPECT_EQ(Posted("GougeEnd", AudioAction::Play), 1);
    const int queued = Manager().NumGouges();
    DrawTo(GroundAhead(0.5f), GroundAhead(4), 30);
    EXPECT_EQ(GougeInput::CurrentGouge(), nullptr);
    EXPECT_EQ(Manager().NumGouges(), queued);
    EXPECT_EQ(audio->Posts("Gouge").size(), 2u);
    EXPECT_EQ(audio->Posts("GougeEnd").size(), 1u);
    Lift();
    EXPECT_GT(GougeInput::CameraTarget().x, 1.0f) << "the camera is off the hill's middle before the next run";

    // Back to the map, as the pause menu's quit sends it (past the hill's top the back key opens
    // no menu), then Play again. The camera x is read in the frame of the reset, before a fixed
    // step could ease it towards the new ball.
    bool reset = false;
    engine::ScopedConnection resets = InGameController::StateChanged.SubscribeScoped(
        [&reset](RunState state) { reset = reset || state == RunState::ResettingForRun; });
    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
    harness.RunFrames(1);
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_EQ(harness.GetWorld().Find("Gouge"), nullptr) << "the run's grooves go with its scene";
    ReachWorldMap();
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    ASSERT_TRUE(harness.RunUntil([&reset] { return reset; }, 300));
    EXPECT_EQ(GougeInput::CameraTarget().x, 0.0f);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    PassQuestCard();
    SettleRoll();
    Gouge* first = TouchDown(GroundAhead(0.5f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Spline()->Order, 0);
    Lift();
    ExpectNoComplaintsButPendingOnes(log);
}

// Three strokes 3 m straight down, each from half a metre ahead of the ball: 11 to 13 samples,
// so two fixed capsules. The third touch-down makes the first die: two stay queued, three are on
// the hill until the first goes. Its dying clock runs from the start of that frame, since the
// gouges update after the finger's input: its capsules go, and its end capsule is switched off,
// in the frame that takes it past 0.5 s; its object in the frame that takes it past 1 s.
TEST_F(GougeScenarioTest, TheThirdStrokeMakesTheFirstFadeAndLoseItsCapsulesHalfwayThrough) {
    ReachRollingBall();
    const auto stroke = [this] {
        const Vector3 from = GroundAhead(0.5f);
        Gouge* gouge = TouchDown(from);
        DrawTo(from, from + Vector3{0, 0, 3}, 15);
        Lift();
        harness.RunFrames(10);
        return gouge;
    };
    const engine::Ref<Gouge> first = stroke();
    ASSERT_TRUE(first);
    ASSERT_NE(stroke(), nullptr);
    ASSERT_GE(first->Collider()->Colliders.size(), 2u);
    const std::vector<engine::Ref<GougeSectionCollider>> fixedCapsules = first->Collider()->Colliders;
    const engine::Ref<GougeSectionCollider> endCapsule = first->Collider()->EndCollider;
    EXPECT_EQ(Manager().NumGouges(), 2);
    EXPECT_FALSE(first->Dieing);

    const Vector3 from = GroundAhead(0.5f);
    Gouge* third = TouchDown(from);
    ASSERT_NE(third, nullptr);
    const double dyingSince = engine::Time::NowDouble() - FrameTime;
    EXPECT_TRUE(first->Dieing);
    EXPECT_EQ(Manager().NumGouges(), 2);
    EXPECT_EQ(GougeObjects().size(), 3u);
    EXPECT_EQ(Ball().SplineWalker.Spline(), third->Spline().get()) << "the ball takes the newest gouge";

    double capsulesGoneAt = -1;
    double endDisabledAt = -1;
    for (int frame = 1; first && frame <= 60; ++frame) {
        if (frame <= 15) {
            AimAt(from + Vector3{0, 0, 3.0f * static_cast<float>(frame) / 15});
        } else if (frame == 16) {
            input->Release();
        }
        harness.RunFrames(1);
        const double dying = engine::Time::NowDouble() - dyingSince;
        const bool capsulesGone = std::none_of(fixedCapsules.begin(), fixedCapsules.end(),
                                               [](const auto& capsule) { return static_cast<bool>(capsule); });
        if (capsulesGone && capsulesGoneAt < 0) {
            capsulesGoneAt = dying;
        }
        if (endCapsule && !endCapsule->GetObject().ActiveInHierarchy() && endDisabledAt < 0) {
            endDisabledAt = dying;
        }
        if (first) {
            EXPECT_EQ(GougeObjects().size(), 3u) << dying << " s into dying";
        }
    }
    const double diedAt = engine::Time::NowDouble() - dyingSince;
    EXPECT_FALSE(first);
    EXPECT_GT(capsulesGoneAt, 0.5 - 1e-4);
    EXPECT_LE(capsulesGoneAt, 0.5 + FrameTime + 1e-4);
    EXPECT_EQ(endDisabledAt, capsulesGoneAt);
    EXPECT_GT(diedAt, 1 - 1e-4);
    EXPECT_LE(diedAt, 1 + FrameTime + 1e-4);
    EXPECT_FALSE(endCapsule) << "gone with its gouge";
    EXPECT_EQ(GougeObjects().size(), 2u);
    EXPECT_EQ(Manager().NumGouges(), 2);
    ExpectNoComplaintsButPendingOnes(log);
}

// A finger put down under the bottom of the ball's picture meets the ground 0.25 m behind the
// ball, so the new gouge's 0.25 m stub ends at the ball. While that stroke is drawn the ball rolls
// on past the end for the gap the finger's next point needs (0.35 m), in the gouge, waiting for
// the groove to grow past it; held still, the finger adds nothing, and the ball leaves once it is
// that far past, within a frame's roll (2 m/s: 0.07 m). A finger lifted at once lets it go at once.
TEST_F(GougeScenarioTest, ABallAheadOfAStrokeWaitsAPointsGapForItAndNoLonger) {
    ReachRollingBall();
    const Vector3 foot = GroundAhead(-0.25f);
    Gouge* held = TouchDown(foot);
    ASSERT_NE(held, nullptr);
    const Vector3 stubEnd = held->Spline()->EndPos();
    EXPECT_NEAR(stubEnd.z, BallPosition().z, 0.1f);
    const auto past = [&stubEnd] { return std::hypot(BallPosition().x - stubEnd.x, BallPosition().z - stubEnd.z); };
    int frames = 0;
    while (Ball().InGouge() && frames < 30) {
        ASSERT_LE(past(), GougeSpline::MinLengthBetweenPoints + 0.07f) << "frame " << frames;
        AimAt(foot);
        harness.RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(held->Spline()->UsingFakeFirstPoint) << "the finger stayed put";
    EXPECT_GT(frames, 4);
    EXPECT_GT(past(), GougeSpline::MinLengthBetweenPoints);
    EXPECT_LE(past(), GougeSpline::MinLengthBetweenPoints + 0.07f);
    EXPECT_NEAR(BallPosition().x, 0.0f, 1e-4f) << "rolling on straight down the hill";
    Lift();

    Gouge* tapped = TouchDown(GroundAhead(-0.25f));
    ASSERT_NE(tapped, nullptr);
    EXPECT_TRUE(Ball().InGouge());
    Lift();
    harness.RunFrames(1);
    EXPECT_FALSE(Ball().InGouge());
    ExpectNoComplaintsButPendingOnes(log);
}

// Strokes a person draws in the first seconds of a run, while the ball rolls at about its base
// cap of 2 m/s: with the finger on the ball's picture (the ground from 0.25 m behind its centre,
// under the bottom of the picture, to 0.2 m ahead, under its middle), just ahead of it or beside
// it; slow (no boost: 5 m over a second, under 0.5 screen widths a second) and quick (5 m in a
// few frames); straight, diagonal and curving. Offsets are metres on the ground from the ball's
// centre at touch-down (x across, z down the hill); a curving stroke sways sideways by `Sway`
// times sin(pi x `HalfWaves` x u) along its way, u from 0 to 1.
struct Stroke {
    const char* Name;
    float After; // seconds into the roll
    Vector2 From;
    Vector2 Along;
    float Sway;
    int HalfWaves;
    int Frames;
    bool Quick;
};

void PrintTo(const Stroke& stroke, std::ostream* out) { *out << stroke.Name; }

class GougeStrokeTest : public GougeScenarioTest, public ::testing::WithParamInterface<Stroke> {
protected:
    static Vector3 OnStroke(const Stroke& stroke, Vector3 from, float u) {
        const float sway = stroke.Sway * std::sin(3.14159265f * static_cast<float>(stroke.HalfWaves) * u);
        return from + Vector3{stroke.Along.x * u + sway, 0, stroke.Along.y * u};
    }

    // The groove's x where it crosses the ground row z, between points 5 cm apart along it; false
    // off either end. Every stroke of the table runs down the hill, so it crosses a row once.
    static bool GrooveXAt(const GougeSpline& spline, float z, float& x) {
        const Vector3 start = spline.StartPos();
        Vector3 before;
        Vector3 tangent;
        spline.DataAtDist(0, before, tangent);
        for (float d = 0.05f;; d += 0.05f) {
            Vector3 next;
            spline.DataAtDist(std::min(d, spline.Length()), next, tangent);
            if (z >= start.z + before.z && z <= start.z + next.z && next.z > before.z) {
                x = start.x + before.x + (next.x - before.x) * (z - start.z - before.z) / (next.z - before.z);
                return true;
            }
            if (d >= spline.Length()) {
                return false;
            }
            before = next;
        }
    }
};

// Each stroke is ridden from its touch-down to its end, and the ball leaves it there: when the
// end is within a step, and the frame's one or two steps take it on by up to two more (three
// steps at 2.8 m/s: 0.17 m). Half a metre down the groove the ball has come onto it (from
// beside, 0.6 m away, the walk takes it across almost square, since it aims at the nearest groove
// point and moves that on by a tenth of a step while the ball is further than a step away); from
// there on its x stays within 1 cm of the groove's x at its row. Each step ends within a tenth of
// a step of a groove point (at most 0.02 s x 2.8 m/s / 10 = 5.6 mm), a step's chord cuts inside
// the tightest curve here (radius 1.3 m) by less than a millimetre, and a sideways error shows
// widened by at most 1 / cos 31 degrees across the steepest diagonal.
TEST_P(GougeStrokeTest, IsRiddenToItsEnd) {
    const Stroke& stroke = GetParam();
    ReachRollingBall();
    ASSERT_TRUE(harness.RunUntil([&stroke] { return Ball().TimeInState() >= stroke.After; }, 200));
    const Vector3 from = GroundAhead(0) + Vector3{stroke.From.x, 0, stroke.From.y};
    Gouge* gouge = TouchDown(from);
    ASSERT_NE(gouge, nullptr);
    ASSERT_TRUE(Ball().InGouge());
    const std::shared_ptr<GougeSpline> spline = gouge->Spline();

    float worst = 0;
    float worstAt = 0;
    int frames = 0;
    for (; Ball().InGouge() && frames < 200; ++frames) {
        if (frames < stroke.Frames) {
            AimAt(OnStroke(stroke, from, static_cast<float>(frames + 1) / static_cast<float>(stroke.Frames)));
        } else if (frames == stroke.Frames) {
            input->Release();
        }
        harness.RunFrames(1);
        const Vector3 ball = BallPosition();
        const float down = ball.z - spline->StartPos().z;
        float grooveX = 0;
        if (Ball().InGouge() && down > 0.5f && GrooveXAt(*spline, ball.z, grooveX) &&
            std::abs(ball.x - grooveX) > worst) {
            worst = std::abs(ball.x - grooveX);
            worstAt = down;
        }
    }
    ASSERT_GT(frames, stroke.Frames) << "the ball left the groove while it was drawn";
    const Vector3 end = spline->EndPos();
    const Vector3 ball = BallPosition();
    EXPECT_LT(std::hypot(ball.x - end.x, ball.z - end.z), 0.2f)
        << "left the groove at " << ball.x << ", " << ball.z << ", its end at " << end.x << ", " << end.z;
    const Vector3 drawnEnd = OnStroke(stroke, from, 1);
    EXPECT_LT(std::hypot(end.x - drawnEnd.x, end.z - drawnEnd.z), 0.4f) << "the groove follows the finger";
    EXPECT_LE(worst, 0.01f) << worstAt << " m down the groove";
    EXPECT_EQ(spline->MaxTouchSpeed() > 0, stroke.Quick) << spline->MaxTouchSpeed();
    ExpectNoComplaintsButPendingOnes(log);
}

INSTANTIATE_TEST_SUITE_P(
    FirstSeconds, GougeStrokeTest,
    ::testing::Values(
        // DrawGroove.txt's stroke, up and to the right from under the bottom of the ball's picture.
        Stroke{"FromTheBallsFootDiagonalSlow", 1.0f, {0, -0.25f}, {1.6f, 5}, 0, 0, 30, false},
        Stroke{"FromTheBallsFootStraightSlow", 1.4f, {0, -0.25f}, {0, 5}, 0, 0, 30, false},
        Stroke{"FromTheBallsFootSwervingSlow", 2.0f, {0, -0.2f}, {0.5f, 5}, 0.5f, 2, 30, false},
        Stroke{"FromTheBallStraightSlow", 0.3f, {0, 0}, {0, 4.5f}, 0, 0, 30, false},
        Stroke{"FromTheBallDiagonalSlow", 0.6f, {0, -0.1f}, {2.5f, 5}, 0, 0, 30, false},
        Stroke{"FromTheBallCurvingSlow", 0.4f, {0, 0.1f}, {0, 5}, 1, 1, 30, false},
        Stroke{"FromTheBallDiagonalLeftQuick", 1.5f, {0, -0.1f}, {-3, 5}, 0, 0, 5, true},
        Stroke{"FromTheBallsMiddleDiagonalSlow", 2.6f, {0, 0.2f}, {-2.5f, 5}, 0, 0, 30, false},
        Stroke{"FromTheBallsMiddleCurvingQuick", 2.5f, {0, 0.2f}, {0, 5}, 0.8f, 1, 5, true},
        Stroke{"JustAheadStraightQuick", 0.5f, {0, 0.5f}, {0, 5}, 0, 0, 4, true},
        Stroke{"JustAheadDiagonalSlow", 2.8f, {0, 0.6f}, {2.5f, 5}, 0, 0, 30, false},
        Stroke{"JustAheadCurvingSlow", 1.2f, {0, 0.6f}, {1, 5}, -0.6f, 1, 30, false},
        Stroke{"BesideStraightSlow", 0.8f, {0.6f, 0}, {0, 5}, 0, 0, 30, false},
        Stroke{"BesideDiagonalQuick", 1.8f, {-0.6f, 0.2f}, {-2, 5}, 0, 0, 5, true},
        Stroke{"BesideCurvingSlow", 2.2f, {0.6f, 0.3f}, {1, 5}, -0.8f, 1, 30, false}),
    [](const ::testing::TestParamInfo<Stroke>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace squelbo::test
