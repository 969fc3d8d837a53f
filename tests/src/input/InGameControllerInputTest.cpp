/*
 * Tests the joypad driver by loading it from a JSON scene, scripting axes and buttons, and reading
 * its steering direction and flicks after a frame. At the top of the hill the stick steers; on the
 * approach the Fire button or the trigger flicks instead, reported through SquelboInput.
 * BuildDetails must exist and allow joypads before the driver's first frame ends, or the driver is
 * taken off the ball. Tests that go on using it therefore call MakeBuildDetails before LoadJoypad.
 */
#include "input/InGameControllerInput.h"
#include "src/input/InputFixture.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector3;
using State = InGameController::State;

// A joypad driver on a ball loaded from content, with the given tuning.
class InGameControllerInputTest : public InputFixture {
protected:
    // The tuning goes in as content fields, so the component's own checks on loaded values run as
    // well. The returned Ref does not keep the component alive: its Get gives null once the
    // component is gone.
    engine::Ref<InGameControllerInput> LoadJoypad(float deadZone = 0.15f) {
        // A test may load several joypads, so the counter gives each scene its own name and
        // RootsOfScene finds the ball just loaded.
        const std::string scene = "Joypad" + std::to_string(++_loads);
        const nlohmann::json fields{{"_deadZone", deadZone}, {"_maxSpeedBoost", 0.5}, {"_triggerFlickThreshold", 0.5}};
        const nlohmann::json component{{"type", "InGameControllerInput"}, {"fields", fields}};
        const nlohmann::json root{{"name", "Tumbix"}, {"components", nlohmann::json::array({component})}};
        const nlohmann::json content{{"format", 1}, {"roots", nlohmann::json::array({root})}};
        engine::ContentStore::Instance().AddSceneJson(scene, content.dump());
        EXPECT_TRUE(harness.LoadScene(scene).IsDone());
        engine::Object* ball = harness.GetWorld().RootsOfScene(scene).at(0);
        return engine::Ref<InGameControllerInput>(ball->GetComponent<InGameControllerInput>());
    }

    // The direction is worked out during a frame, so one is run here. Axis values stay as set
    // until they are scripted again.
    void Stick(float horizontal, float vertical) {
        script->SetAxis("Horizontal", horizontal);
        script->SetAxis("Vertical", vertical);
        harness.RunFrames(1);
    }

    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        // The vertical part is compared exactly, because steering must stay level.
        EXPECT_EQ(actual.y, 0);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

private:
    int _loads = 0;
};

TEST_F(InGameControllerInputTest, TheDeadZoneIsCutOutOfTheSticksTravel) {
    MakeBuildDetails(true);
    MakeRun(State::RollingTop);
    const engine::Ref<InGameControllerInput> joypad = LoadJoypad(0.15f);
    // The dead zone applies to the stick's length, not to each axis: (0.1, 0.1) is 0.141 long and
    // gives zero, while (-0.6, 0.8) has length 1 and passes unchanged. The rest is stretched to
    // start from 0: (0.575 - 0.15) / 0.85 = 0.5. For (1, 1) the length 1.41421 becomes 1.48731, or
    // 1.05168 on each axis.
    const struct {
        float Horizontal, Vertical;
        Vector3 Direction;
    } cases[] = {
        {0.1f, 0, Vector3::Zero},
        {0.1f, 0.1f, Vector3::Zero},
        {0.15f, 0, Vector3::Zero},
        {0.575f, 0, {0.5f, 0, 0}},
        {1, 0, {1, 0, 0}},
        {0, -1, {0, 0, -1}},
        {-0.6f, 0.8f, {-0.6f, 0, 0.8f}},
        // Diagonal keys reach past the unit circle, and so does the direction.
        {1, 1, {1.05168f, 0, 1.05168f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.Horizontal << ", " << c.Vertical);
        Stick(c.Horizontal, c.Vertical);
        ExpectNear(joypad->InputDirection(), c.Direction);
    }
}

TEST_F(InGameControllerInputTest, ADeadZoneOutsideZeroToOneTakesTheDefault) {
    MakeBuildDetails(true);
    MakeRun(State::RollingTop);
    // A dead zone of exactly 1 is refused too, because it would leave no travel and make the
    // divisor, 1 less the dead zone, 0.
    for (const float deadZone : {1.0f, -0.1f, 1.5f}) {
        SCOPED_TRACE(deadZone);
        log.Clear();
        const engine::Ref<InGameControllerInput> joypad = LoadJoypad(deadZone);
        // The error comes from loading itself, since no frame has run yet. The log is cleared for
        // each value, so the count belongs to this load.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_deadZone"));
        Stick(0.575f, 0);
        // 0.575 gives 0.5 only with a dead zone of 0.15, which shows that the default is in use.
        ExpectNear(joypad->InputDirection(), {0.5f, 0, 0});
        harness.GetWorld().Destroy(&joypad->GetObject());
    }
}

TEST_F(InGameControllerInputTest, TheStickSteersOnlyAtTheTopOfTheHillAndNotWhilePaused) {
    MakeBuildDetails(true);
    InGameController& run = MakeRun(State::RollingTop);
    const engine::Ref<InGameControllerInput> joypad = LoadJoypad();
    Stick(1, 0);
    ExpectNear(joypad->InputDirection(), {1, 0, 0});
    run.Paused = true;
    // The stick is back at the centre, so an unchanged direction shows that pausing holds the last
    // one and does not zero it.
    Stick(0, 0);
    ExpectNear(joypad->InputDirection(), {1, 0, 0});
    // Waiting to roll holds the direction as well. The stick still rests at 0, so any steering in
    // this frame would show.
    run.SetState(State::WaitingToRoll);
    run.Paused = false;
    harness.RunFrames(1);
    ExpectNear(joypad->InputDirection(), {1, 0, 0});
    // Near the bottom the joypad flicks instead of steering.
    run.SetState(State::RollingApproach);
    // The stick is pushed fully over, so the zero comes from the state and not from the stick.
    Stick(1, 0);
    ExpectNear(joypad->InputDirection(), Vector3::Zero);
}

TEST_F(InGameControllerInputTest, BuildsWithoutJoypadsTakeItOffTheBallAtTheEndOfItsFirstFrame) {
    // The first row must stay first: BuildDetails, once made, lasts for the rest of the test, and
    // the later rows change its flag instead of making another.
    const struct {
        const char* What;
        bool Details, UseJoypad, Stays;
    } cases[] = {
        {"no build details", false, false, false},
        {"joypads off", true, false, false},
        {"joypads on", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Details && BuildDetails::Instance() == nullptr) {
            MakeBuildDetails(c.UseJoypad);
        } else if (c.Details) {
            BuildDetails::Instance()->UseJoypadIfAvailable = c.UseJoypad;
        }
        const engine::Ref<InGameControllerInput> joypad = LoadJoypad();
        harness.RunFrames(1);
        // The component is there straight after loading, and the frame just run takes it off if
        // joypads are not allowed.
        EXPECT_EQ(joypad.Get() != nullptr, c.Stays);
    }
}

TEST_F(InGameControllerInputTest, FireOrTheTriggerFlicksAndQuickReleasesFlickHarder) {
    MakeBuildDetails(true);
    MakeInput();
    MakeRun(State::RollingApproach);
    const engine::Ref<InGameControllerInput> joypad = LoadJoypad();
    // Lets some time pass, so that the first release below has a time since the start to measure.
    harness.RunFrames(3);

    script->PressButton("Fire");
    harness.RunFrames(1);
    EXPECT_TRUE(SquelboInput::FlickActionStarted());
    EXPECT_FALSE(SquelboInput::FlickActionEnded());
    EXPECT_FLOAT_EQ(joypad->GetBoostPercent(), 1);
    // The start of a flick lasts one frame, although the button is still held.
    harness.RunFrames(1);
    EXPECT_FALSE(SquelboInput::FlickActionStarted());

    script->ReleaseButton("Fire");
    harness.RunFrames(1);
    const float firstRelease = engine::Time::Now();
    EXPECT_TRUE(SquelboInput::FlickActionEnded());
    EXPECT_TRUE(joypad->FlickTriggeredByJoypad);
    // The first release of a game is timed from the start of the game.
    EXPECT_FLOAT_EQ(joypad->FlickDelta(), firstRelease);

    // The trigger past its threshold is a press too.
    script->SetAxis("Trigger", 0.6f);
    harness.RunFrames(1);
    EXPECT_TRUE(SquelboInput::FlickActionStarted());
    // The boost follows how far the trigger is pulled, whereas Fire, having no travel, gives 1.
    EXPECT_FLOAT_EQ(joypad->GetBoostPercent(), 0.6f);
    // The boost takes the axis without its sign, 0.4. That is under the 0.5 threshold, so the
    // press ends although the trigger is not back at rest.
    script->SetAxis("Trigger", -0.4f);
    harness.RunFrames(1);
    EXPECT_TRUE(SquelboInput::FlickActionEnded());
    EXPECT_FLOAT_EQ(joypad->GetBoostPercent(), 0.4f);
    // FlickDelta runs from release to release: one frame for the trigger's press and one for its
    // end. Counted from the press it would be a single frame.
    EXPECT_NEAR(joypad->FlickDelta(), 2 * FrameTime, 1e-4f);
    EXPECT_NEAR(joypad->FlickDeltaNormalised(), 2 * FrameTime, 1e-4f);

    script->PressButton("Fire");
    harness.RunSeconds(1.5);
    script->ReleaseButton("Fire");
    harness.RunFrames(1);
    EXPECT_GT(joypad->FlickDelta(), 1);
    // The normalised value equals the seconds up to 1 and stays at 1 beyond that.
    EXPECT_FLOAT_EQ(joypad->FlickDeltaNormalised(), 1);
}

// Reads the frame's flick flags at the engine's default priority, as the ball and screens do.
class FlickProbe final : public engine::Component {
public:
    // Adds one entry a frame to both lists, so an index is the number of frames since they were
    // last cleared.
    void OnFrame() override {
        Started.push_back(SquelboInput::FlickActionStarted());
        Ended.push_back(SquelboInput::FlickActionEnded());
    }
    std::vector<bool> Started;
    std::vector<bool> Ended;
};

TEST_F(InGameControllerInputTest, TheJoypadsFlickReachesReadersInTheSameFrame) {
    FlickProbe& probe = Make<FlickProbe>("Reader"); // made first, so only priorities can order it last
    MakeBuildDetails(true);
    MakeRun(State::RollingApproach);
    LoadJoypad();
    MakeInput();
    harness.RunFrames(1);
    // Drops the warm-up frame, so that entry 0 is the frame in which Fire goes down.
    probe.Started.clear();
    probe.Ended.clear();
    script->PressButton("Fire");
    harness.RunFrames(1);
    script->ReleaseButton("Fire");
    harness.RunFrames(2);
    // A reader that ran before the joypad would see the start one entry later, and the end
    // likewise. The third frame shows that both flags drop again.
    EXPECT_EQ(probe.Started, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(probe.Ended, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace squelbo::test
