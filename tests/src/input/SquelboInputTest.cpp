/*
 * Drives SquelboInput through a scripted device and reads the result back through its static
 * queries. Each test queues device events, runs a frame so they are polled, then checks the state
 * of that frame. The cases cover button 0 as the game's action, cursor speed, the other mouse
 * buttons, touches, a duplicate component and joypads. The last one covers BackButton, which turns
 * the escape key into a UI event.
 */
#include "input/BackButton.h"
#include "input/SquelboInput.h"
#include "src/input/InputFixture.h"
#include "ui/UIEvents.h"

#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector3;

using SquelboInputTest = InputFixture;

TEST_F(SquelboInputTest, ButtonZeroDrivesTheActionsFrameByFrame) {
    struct Frame {
        const char* What;
        bool Started, Held, Ended;
        float FlickSpeed;
    };
    // Pressed, held, released, then pressed and released within one frame.
    const Frame frames[] = {
        {"press", true, true, false, 0},
        {"hold", false, true, false, 0},
        {"release", false, false, true, -1},
        {"nothing", false, false, false, 0},
        {"press and release together", true, false, true, -1},
        {"after", false, false, false, 0},
    };
    MakeInput();
    harness.RunFrames(1);
    script->Press();
    harness.RunFrames(1);
    // The table starts at the current frame N, where the press has just been polled. Release is
    // due at N + 2 and the combined press and release at N + 4, matching rows three and five.
    script->At(engine::Time::FrameCount() + 2, [](engine::test::ScriptedInput& input) { input.Release(); });
    script->At(engine::Time::FrameCount() + 4, [](engine::test::ScriptedInput& input) {
        input.Press();
        input.Release();
    });
    // Each row is checked before the frame advances, so the first row reads the press polled
    // above.
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.What);
        EXPECT_EQ(SquelboInput::FlickActionStarted(), frame.Started);
        EXPECT_EQ(SquelboInput::GougeAction(), frame.Held);
        EXPECT_EQ(SquelboInput::FlickActionEnded(), frame.Ended);
        // AnythingPressed follows the release and not the press: it is false on the press and hold
        // rows.
        EXPECT_EQ(SquelboInput::AnythingPressed(), frame.Ended);
        // The speed reads -1 on the rows where the action ends and 0 on the rest.
        EXPECT_EQ(SquelboInput::FlickActionSpeed_InchesPerSecond(), frame.FlickSpeed);
        EXPECT_EQ(SquelboInput::HatBrimActionStarted(), frame.Started);
        EXPECT_EQ(SquelboInput::HatBrimAction(), frame.Held);
        EXPECT_EQ(SquelboInput::HatBrimActionEnded(), frame.Ended);
        harness.RunFrames(1);
    }
}

TEST_F(SquelboInputTest, AFrameWithoutACursorKeepsTheSpeedAndTheNextMeasuresFromTheInvalidPosition) {
    struct Frame {
        Vector3 Cursor;
        float Speed; // pixels per second, over frames of 0.05 s
    };
    // From (100, 100) to (130, 140) is 30 across and 40 up, so 50 pixels in 0.05 s, or 1000 a
    // second. The invalid position leaves that value standing. The next speed of 100 means 5
    // pixels, measured from the invalid position and not from (130, 140); staying put then gives
    // 0.
    const Frame frames[] = {
        {{100, 100, 0}, -1}, // the first frame measures from wherever the mouse was: not checked
        {{130, 140, 0}, 1000},
        {SquelboInput::InvalidCursorPos, 1000},
        {{-1, 4, 0}, 100},
        {{-1, 4, 0}, 0},
    };
    MakeInput();
    for (const Frame& frame : frames) {
        script->MouseMove(frame.Cursor.x, frame.Cursor.y);
        harness.RunFrames(1);
        EXPECT_EQ(SquelboInput::CursorScreenPosition(), frame.Cursor);
        // A negative speed in the table marks a row whose speed is not compared.
        if (frame.Speed >= 0) {
            EXPECT_NEAR(SquelboInput::CursorSpeed(), frame.Speed, 0.01f) << frame.Cursor;
        }
    }
    EXPECT_EQ(SquelboInput::CursorScreenPositionLastFrame(), Vector3(-1, 4, 0));
}

TEST_F(SquelboInputTest, CursorButtonsAreZeroToTwo) {
    MakeInput();
    script->Press(1);
    script->Press(2);
    harness.RunFrames(1);
    // -1 and 3 lie just outside the range and must answer false without complaint, while 0 is in
    // range but not pressed.
    const struct {
        int Button;
        bool Pressed;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& [button, pressed] : cases) {
        EXPECT_EQ(SquelboInput::CursorButtonDown(button), pressed) << button;
        EXPECT_EQ(SquelboInput::CursorButton(button), pressed) << button;
        EXPECT_FALSE(SquelboInput::CursorButtonUp(button)) << button;
    }
    // Only button 0 is the game's action.
    EXPECT_FALSE(SquelboInput::FlickActionStarted());
    EXPECT_FALSE(SquelboInput::GougeAction());
    script->Release(2);
    harness.RunFrames(1);
    EXPECT_TRUE(SquelboInput::CursorButtonUp(2));
    EXPECT_FALSE(SquelboInput::CursorButtonUp(3));
}

TEST_F(SquelboInputTest, TheFirstTouchDecidesTheGougeWhileItLasts) {
    MakeInput();
    // No mouse button is pressed in this test, so the gouge can only come from the touch. Its id
    // is 7, which shows that the first touch need not have id 0.
    script->Touch(7, engine::TouchPhase::Began, {50, 50});
    harness.RunFrames(1);
    EXPECT_TRUE(SquelboInput::GougeAction());
    script->Touch(7, engine::TouchPhase::Ended, {50, 50});
    harness.RunFrames(1);
    EXPECT_FALSE(SquelboInput::GougeAction());
    EXPECT_TRUE(SquelboInput::AnythingPressed());
}

TEST_F(SquelboInputTest, ASecondInstanceComplainsAndDoesNotPollAgain) {
    MakeInput();
    Make<SquelboInput>("SecondInput");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one instance of SquelboInput"));
    script->MouseMove(100, 100);
    harness.RunFrames(1);
    // 30 pixels in 0.05 s are 600 a second. A second poll would compare (100, 130) with itself and
    // leave 0.
    script->MouseMove(100, 130);
    harness.RunFrames(1);
    // A second poll in the frame would have measured no movement.
    EXPECT_NEAR(SquelboInput::CursorSpeed(), 600, 0.01f);
}

TEST_F(SquelboInputTest, AJoystickIsConnectedWhileTheDeviceListsOne) {
    // No SquelboInput is built here: the answer comes from the device without the component. Each
    // change is given a frame before it is read.
    harness.RunFrames(1);
    EXPECT_FALSE(SquelboInput::JoystickConnected());
    script->ConnectJoypad("Pad");
    harness.RunFrames(1);
    EXPECT_TRUE(SquelboInput::JoystickConnected());
    script->DisconnectJoypad("Pad");
    harness.RunFrames(1);
    EXPECT_FALSE(SquelboInput::JoystickConnected());
}

TEST_F(SquelboInputTest, EscapeReleasedPressesBack) {
    Make<BackButton>("Input");
    std::vector<GameButtonType> pressed;
    const engine::ScopedConnection listening =
        UIEvents::ButtonPressed.SubscribeScoped([&pressed](GameButtonType button) { pressed.push_back(button); });
    script->PressKey(engine::KeyCode::Escape);
    // Two frames with the key down show that neither the press nor holding it raises the event;
    // two after the release would show a repeat.
    harness.RunFrames(2);
    EXPECT_TRUE(pressed.empty());
    script->ReleaseKey(engine::KeyCode::Escape);
    harness.RunFrames(2);
    EXPECT_EQ(pressed, std::vector<GameButtonType>{GameButtonType::Back});
}

} // namespace
} // namespace squelbo::test
