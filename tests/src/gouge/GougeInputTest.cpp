// The finger on the hill: where strokes may start and go, and how fast strokes count.
#include "src/shell/FlowFixture.h"

#include "ball/Tumbix.h"
#include "content/HillDatabase.h"
#include "gouge/Gouge.h"
#include "gouge/GougeInput.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSpline.h"

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace squelbo::test {
namespace {

using engine::Vector3;

class GougeInputRunTest : public FlowFixture {
protected:
    void SetUp() override {
        ReachRun();
        harness.RunFrames(1);
        ASSERT_EQ(InGameController::Instance()->CurrentState(), InGameController::State::RollingTop);
        audio->Clear();
    }

    void MoveTo(Vector3 ground) {
        const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(ground);
        input->MouseMove(screen.x, screen.y);
    }
    void PressAt(Vector3 ground) {
        MoveTo(ground);
        input->Press();
        harness.RunFrames(1);
    }
    void DragTo(Vector3 ground) {
        MoveTo(ground);
        harness.RunFrames(1);
    }
    // A ground point the given distance ahead of the ball.
    static Vector3 Ahead(float x, float metres) { return {x, 0, Tumbix::Position().z + metres}; }
    static float Limit() { return Tumbix::Instance()->WidthLimit(); }
    static int Gouges() { return GougeManager::Instance()->NumGouges(); }
    std::size_t Posts(std::string_view event) const { return audio->Posts(event).size(); }

    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

// Within the tolerance beyond a curb a touch is pulled back onto the ball's side limit; further
// out it is off the hill, on either side.
TEST_F(GougeInputRunTest, ATouchJustBeyondTheSideLimitIsPulledOntoItOneFurtherOutStartsNothing) {
    struct Case {
        float Side;
        float Beyond;
        bool Starts;
    };
    for (const Case& c : {Case{1, 0.3f, true}, Case{-1, 0.3f, true}, Case{1, 0.6f, false}, Case{-1, 0.6f, false}}) {
        SCOPED_TRACE(testing::Message() << "side " << c.Side << ", " << c.Beyond << " m beyond");
        const int before = GougeManager::Instance()->NumGouges();
        PressAt(Ahead(c.Side * (Limit() + c.Beyond), 3));
        const Gouge* gouge = GougeInput::CurrentGouge();
        EXPECT_EQ(gouge != nullptr, c.Starts);
        if (gouge != nullptr) {
            EXPECT_NEAR(gouge->Spline()->StartPos().x, c.Side * Limit(), 1e-4f);
        }
        input->Release();
        harness.RunFrames(1);
        EXPECT_EQ(Gouges() > before, c.Starts);
    }
}

TEST_F(GougeInputRunTest, AStrokeFollowsTheLimitWithinTheToleranceAndEndsBeyondIt) {
    PressAt(Ahead(Limit() - 1, 2));
    DragTo(Ahead(Limit() + 0.3f, 2.5f));
    const Gouge* gouge = GougeInput::CurrentGouge();
    ASSERT_NE(gouge, nullptr);
    EXPECT_NEAR(gouge->Spline()->EndPos().x, Limit(), 1e-4f) << "pulled onto the limit";
    EXPECT_EQ(Posts("GougeEnd"), 0u);

    DragTo(Ahead(Limit() + 0.6f, 3));
    EXPECT_EQ(GougeInput::CurrentGouge(), nullptr);
    EXPECT_TRUE(gouge->Finished);
    EXPECT_EQ(Posts("GougeEnd"), 1u);
    EXPECT_EQ(audio->Posts("Gouge").back().Action, engine::AudioAction::Stop);
}

// With the cap brought to 5 m down the hill: no stroke starts beyond it, and a stroke that
// crosses it gets one point on it and then stops growing while the finger stays down.
TEST_F(GougeInputRunTest, TheGougeCapStopsStrokesFromGrowingAndStartingBeyondIt) {
    HillDatabase::Instance()->GougeCapDistance = CurrentHill::Instance()->Length() - 5;
    CurrentHill::Instance()->RefreshValues();
    ASSERT_FLOAT_EQ(CurrentHill::Instance()->GougeCapProgress(), 5);

    PressAt({0, 0, 6});
    EXPECT_EQ(GougeInput::CurrentGouge(), nullptr);
    EXPECT_EQ(Gouges(), 0);
    EXPECT_EQ(Posts("Gouge"), 0u);
    input->Release();
    harness.RunFrames(1);

    PressAt({0, 0, 3});
    DragTo({0, 0, 4});
    DragTo({0, 0, 7});
    const Gouge* gouge = GougeInput::CurrentGouge();
    ASSERT_NE(gouge, nullptr);
    EXPECT_FLOAT_EQ(gouge->Spline()->EndPos().z, 5);
    const std::size_t points = gouge->Spline()->Points().size();
    DragTo({0.5f, 0, 8});
    DragTo({-0.5f, 0, 9});
    EXPECT_EQ(gouge->Spline()->Points().size(), points);
    EXPECT_FALSE(gouge->Finished);
    EXPECT_EQ(GougeInput::CurrentGouge(), gouge);
}

// The manager clears the stroke's gouge away with the reset, and says so; the stroke's end is
// then not heard again.
TEST_F(GougeInputRunTest, AStrokeClearedByAResetEndsWithoutItsLiftSounds) {
    PressAt(Ahead(0, 2));
    DragTo(Ahead(0, 3));
    ASSERT_NE(GougeInput::CurrentGouge(), nullptr);
    audio->Clear();
    InGameController::StateChanged.Raise(InGameController::State::ResettingForRun);
    EXPECT_EQ(GougeInput::CurrentGouge(), nullptr);
    DragTo(Ahead(Limit() + 1, 3));
    ASSERT_EQ(Posts("Gouge"), 1u);
    EXPECT_EQ(audio->Posts("Gouge")[0].Action, engine::AudioAction::Stop);
    EXPECT_EQ(Posts("GougeEnd"), 0u);
}

// Each catch restarts the ball's rolling loop; the one before goes, however many it catches.
TEST_F(GougeInputRunTest, TheBallKeepsOneRollingLoopWhateverItCatches) {
    for (int stroke = 0; stroke < 5; ++stroke) {
        PressAt(Ahead(0, 0.5f));
        DragTo(Ahead(0, 1.5f));
        input->Release();
        harness.RunFrames(2);
    }
    ASSERT_GE(audio->Posts(Tumbix::AudioEventTumbixRoll).size(), 15u);
    const auto& instances = engine::Audio::Instances();
    EXPECT_EQ(std::count_if(instances.begin(), instances.end(),
                            [](const engine::AudioInstance& i) { return i.Event == Tumbix::AudioEventTumbixRoll; }),
              1);
}

TEST_F(GougeInputRunTest, NothingStartsWhileGougingIsNotAllowed) {
    GougeManager::Instance()->GougingAllowed = false;
    PressAt(Ahead(0, 2));
    DragTo(Ahead(0, 3));
    input->Release();
    harness.RunFrames(2);
    EXPECT_EQ(Gouges(), 0);
    EXPECT_FALSE(Tumbix::Instance()->InGouge());
    EXPECT_EQ(Posts("Gouge"), 0u);
    EXPECT_EQ(Posts("GougeEnd"), 0u);
}

class GougeInputSettingsTest : public ::testing::Test {
protected:
    GougeInput& Make(const std::function<void(GougeInput&)>& set = {}) {
        GougeInput* made = nullptr;
        harness.Build("GougeInput", [&](engine::Object& root) {
            made = root.AddComponent<GougeInput>().Get();
            if (set) {
                set(*made);
            }
        });
        return *made;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
};

// Below "any" no boost; up to "max" the share squared; above it all of it; when "max" is not
// above "any", all of it from "any" on.
TEST_F(GougeInputSettingsTest, TheTouchSpeedCountsFromAnyAndFullyFromMax) {
    GougeInput& shipped = Make();
    GougeInput& flat = Make([](GougeInput& g) {
        g.ScreenWidthsPerSecondForAnyGougeSpeedBoost = 1;
        g.ScreenWidthsPerSecondForMaxGougeSpeedBoost = 1;
    });
    struct Case {
        const GougeInput* Input;
        float Speed;
        float Expected;
    };
    for (const Case& c : {Case{&shipped, 0.49f, 0}, Case{&shipped, 0.5f, 0}, Case{&shipped, 1.75f, 0.25f},
                          Case{&shipped, 3, 1}, Case{&shipped, 5, 1}, Case{&flat, 0.99f, 0}, Case{&flat, 1, 1},
                          Case{&flat, 4, 1}}) {
        EXPECT_FLOAT_EQ(c.Input->NormalisedTouchSpeed(c.Speed), c.Expected) << c.Speed;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "_ScreenWidthsPerSecondForMaxGougeSpeedBoost is not above "
                             "_ScreenWidthsPerSecondForAnyGougeSpeedBoost; any stroke fast enough to boost gives "
                             "the full boost"));
}

TEST_F(GougeInputSettingsTest, NegativeToleranceAndSpeedTimeTakeTheirDefaults) {
    GougeInput& bad = Make([](GougeInput& g) {
        g.EdgeTolerance = -1;
        g.TimeToSetGougeSpeed = -2;
    });
    EXPECT_FLOAT_EQ(bad.EdgeTolerance, 0.5f);
    EXPECT_FLOAT_EQ(bad.TimeToSetGougeSpeed, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_EdgeTolerance below 0; using 0.5"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_TimeToSetGougeSpeed below 0; using 0.3"));
}

} // namespace
} // namespace squelbo::test
