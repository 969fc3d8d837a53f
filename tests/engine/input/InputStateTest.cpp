/*
 * Checks the snapshot of input that a game reads during a frame. Events go in through the On
 * functions, Commit turns them into the state of the next frame, and the Get functions read that
 * state until the following Commit. Down and up edges last for one commit, while holds, axes and
 * touches carry over until an event changes them. The tests also cover where sources meet: arrow
 * keys fold into axes, and the first finger acts as mouse button 0 and moves the pointer.
 */
#include "engine/input/InputState.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace engine {
namespace {

using test::LogCapture;

// One frame: feed, then commit, as the input system does.
class InputStateTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with no input held.
    InputState State;

    // Called without a feed, this is a frame in which nothing happened, which is how the tests let
    // edges run out. The check is needed because calling an empty std::function throws.
    void Frame(const std::function<void(InputState&)>& feed = {}) {
        if (feed) {
            feed(State);
        }
        State.Commit();
    }

    // The three answers about one button, compared together so that a test pins the edges and the
    // hold at once. The defaulted comparison covers all three fields.
    struct MouseRead {
        bool Down, Held, Up;
        bool operator==(const MouseRead&) const = default;
    };
    // The values fill MouseRead by position, so their order must stay down, held, up.
    MouseRead Mouse(int button) const {
        return {State.GetMouseButtonDown(button), State.GetMouseButton(button), State.GetMouseButtonUp(button)};
    }
};

TEST_F(InputStateTest, MouseButtonsGoDownHoldAndComeUpForOneFrameEach) {
    for (int button = 0; button < InputState::MouseButtonCount; ++button) {
        Frame([button](InputState& s) { s.OnMouseButton(button, true); });
        EXPECT_EQ(Mouse(button), (MouseRead{true, true, false})) << button;
        Frame([button](InputState& s) { s.OnMouseButton(button, true); }); // repeated press while held
        EXPECT_EQ(Mouse(button), (MouseRead{false, true, false})) << button;
        Frame([button](InputState& s) { s.OnMouseButton(button, false); });
        EXPECT_EQ(Mouse(button), (MouseRead{false, false, true})) << button;
        Frame();
        EXPECT_EQ(Mouse(button), (MouseRead{false, false, false})) << button;
    }
}

// Edges are recorded as events arrive, not worked out by comparing two commits. A click that
// starts and ends between commits would otherwise vanish, since the button is up both before and
// after.
TEST_F(InputStateTest, PressAndReleaseWithinOneFrameShowBothEdges) {
    Frame([](InputState& s) {
        s.OnMouseButton(1, true);
        s.OnMouseButton(1, false);
        s.OnKey(KeyCode::Escape, true);
        s.OnKey(KeyCode::Escape, false);
    });
    // Down and up are both true while held is false, because the hold shows where the button
    // ended.
    EXPECT_EQ(Mouse(1), (MouseRead{true, false, true}));
    EXPECT_TRUE(State.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(State.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(State.GetKey(KeyCode::Escape));
}

TEST_F(InputStateTest, FireAndEscapeFollowTheirEvents) {
    Frame([](InputState& s) {
        s.OnButton("Fire", true);
        s.OnKey(KeyCode::Escape, true);
    });
    EXPECT_TRUE(State.GetButtonDown("Fire"));
    EXPECT_TRUE(State.GetButton("Fire"));
    EXPECT_TRUE(State.GetKeyDown(KeyCode::Escape));
    Frame([](InputState& s) {
        s.OnButton("Fire", false);
        s.OnKey(KeyCode::Escape, false);
    });
    EXPECT_FALSE(State.GetButton("Fire"));
    EXPECT_TRUE(State.GetButtonUp("Fire"));
    EXPECT_TRUE(State.GetKeyUp(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(State.GetButtonUp("Fire"));
    EXPECT_FALSE(State.GetKeyUp(KeyCode::Escape));
}

TEST_F(InputStateTest, ResetSwallowsHeldInputUntilItIsPressedAgain) {
    Frame([](InputState& s) {
        s.OnButton("Fire", true);
        s.OnMouseButton(0, true);
        s.OnAxis("Trigger", 0.5f);
        s.OnKey(KeyCode::RightArrow, true);
    });
    // Takes effect at once, without a Commit: the reads that follow are already neutral.
    State.ResetAxes();
    EXPECT_FALSE(State.GetButtonDown("Fire"));
    EXPECT_FALSE(State.GetButton("Fire"));
    EXPECT_EQ(Mouse(0), (MouseRead{false, false, false}));
    EXPECT_EQ(State.GetAxisRaw("Trigger"), 0);
    EXPECT_EQ(State.GetAxisRaw("Horizontal"), 0);

    // Still physically held: stays released; the continuous axis comes back.
    Frame();
    EXPECT_FALSE(State.GetButton("Fire"));
    EXPECT_FALSE(State.GetMouseButton(0));
    // The right arrow is still down but was swallowed with the buttons, so it no longer pushes its
    // axis.
    EXPECT_EQ(State.GetAxisRaw("Horizontal"), 0);
    // The last fed axis value was kept through the reset, so the next commit brings 0.5 back
    // without a new event.
    EXPECT_EQ(State.GetAxisRaw("Trigger"), 0.5f);

    // Letting go of a swallowed hold is no release; the next press is a fresh one.
    Frame([](InputState& s) { s.OnButton("Fire", false); });
    // The release ends the swallowed hold silently. The game saw the button as up already, so an
    // up edge would have no matching down.
    EXPECT_FALSE(State.GetButtonUp("Fire"));
    Frame([](InputState& s) { s.OnButton("Fire", true); });
    EXPECT_TRUE(State.GetButtonDown("Fire"));
    EXPECT_TRUE(State.GetButton("Fire"));
}

TEST_F(InputStateTest, AxesAreClampedAndKeysFoldIntoThem) {
    // One row feeds a stick value and a key into the same state, then reads the named axis.
    struct Case {
        float Stick;
        KeyCode Key;
        const char* Axis;
        float Expected;
    };
    // Out-of-range values stop at -1 or 1, and NaN reads as 0. When stick and key disagree, the
    // larger push wins: 0.3 against -1 from the left arrow gives -1.
    const Case cases[] = {
        {2.5f, KeyCode::None, "Horizontal", 1},
        {-7, KeyCode::None, "Vertical", -1},
        {std::numeric_limits<float>::quiet_NaN(), KeyCode::None, "Horizontal", 0},
        {0, KeyCode::LeftArrow, "Horizontal", -1},
        {0, KeyCode::UpArrow, "Vertical", 1},
        {0.3f, KeyCode::LeftArrow, "Horizontal", -1}, // the key is pushed further
        {-0.4f, KeyCode::DownArrow, "Vertical", -1},
        {0.6f, KeyCode::None, "Trigger", 0.6f},
        {0.2f, KeyCode::RightArrow, "Trigger", 0.2f}, // the arrows fold into their own axes only
    };
    for (const Case& c : cases) {
        // A new state for each row, since a key left held by an earlier row would go on pushing
        // its axis.
        InputState state;
        state.OnAxis(c.Axis, c.Stick);
        state.OnKey(c.Key, true);
        state.Commit();
        EXPECT_EQ(state.GetAxisRaw(c.Axis), c.Expected) << c.Axis << " " << c.Stick;
    }
}

TEST_F(InputStateTest, UnknownNamesReadNeutralWithOneWarningEach) {
    // Set up before the first feed, so a warning counts whether it comes from feeding a name or
    // from reading it.
    LogCapture capture;
    Frame([](InputState& s) {
        s.OnAxis("Jump", 1);
        s.OnButton("Jump", true);
        s.OnMouseButton(5, true);
    });
    // Three rounds of the same reads must add no further warnings: the total stays at one per
    // unknown name or index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(State.GetAxisRaw("Jump"), 0);
        EXPECT_FALSE(State.GetButton("Jump"));
        EXPECT_FALSE(State.GetMouseButton(5));
        // With no touches, index 0 is out of range and gives a neutral touch, whose finger is 0.
        EXPECT_EQ(State.GetTouch(0).FingerId, 0);
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4); // axis, button, mouse button, touch index
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Jump"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Touch index 0"));
}

TEST_F(InputStateTest, TouchPhasesFollowTheFinger) {
    const Vector2 start(10, 20), moved(15, 28);
    Frame([&](InputState& s) { s.OnTouch(7, TouchPhase::Began, start); });
    ASSERT_EQ(State.TouchCount(), 1);
    EXPECT_EQ(State.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(State.GetTouch(0).FingerId, 7);
    // A new touch has no earlier position to measure from, so its delta is zero.
    EXPECT_EQ(State.GetTouch(0).DeltaPosition, Vector2::Zero);

    // With no event for the finger, the commit turns Began into Stationary. The touch itself stays
    // listed until it ends.
    Frame();
    EXPECT_EQ(State.GetTouch(0).Phase, TouchPhase::Stationary);

    Frame([&](InputState& s) { s.OnTouch(7, TouchPhase::Moved, moved); });
    EXPECT_EQ(State.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(State.GetTouch(0).Position, moved);
    // The delta is measured from the last position: (15, 28) - (10, 20) = (5, 8).
    EXPECT_EQ(State.GetTouch(0).DeltaPosition, moved - start);

    Frame([&](InputState& s) { s.OnTouch(7, TouchPhase::Canceled, moved); });
    EXPECT_EQ(State.GetTouch(0).Phase, TouchPhase::Canceled);
    // A canceled touch is shown for one frame, so that the game can react, and is dropped by the
    // next commit.
    Frame();
    EXPECT_EQ(State.TouchCount(), 0);
}

// A touch has one phase per frame, so the end waits for the next commit, and the button it drives
// comes up a frame later as well. This differs from a mouse click within one frame, which shows
// both edges at once.
TEST_F(InputStateTest, ATouchBegunAndEndedInOneFrameShowsBothPhases) {
    Frame([](InputState& s) {
        s.OnTouch(1, TouchPhase::Began, {5, 5});
        s.OnTouch(1, TouchPhase::Ended, {6, 5});
    });
    ASSERT_EQ(State.TouchCount(), 1);
    EXPECT_EQ(State.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(State.GetMouseButtonDown(0));
    Frame();
    ASSERT_EQ(State.TouchCount(), 1);
    EXPECT_EQ(State.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(State.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(State.TouchCount(), 0);
}

TEST_F(InputStateTest, ThePrimaryTouchDrivesMouseButtonZeroAndPosition) {
    Frame([](InputState& s) { s.OnMouseMove({100, 100}); });
    EXPECT_EQ(State.MousePosition(), Vector2(100, 100));

    Frame([](InputState& s) { s.OnTouch(1, TouchPhase::Began, {30, 40}); });
    EXPECT_EQ(Mouse(0), (MouseRead{true, true, false}));
    EXPECT_EQ(State.MousePosition(), Vector2(30, 40));

    // A second finger neither presses again nor takes over the pointer.
    Frame([](InputState& s) { s.OnTouch(2, TouchPhase::Began, {300, 400}); });
    EXPECT_EQ(State.TouchCount(), 2);
    EXPECT_EQ(Mouse(0), (MouseRead{false, true, false}));
    EXPECT_EQ(State.MousePosition(), Vector2(30, 40));

    Frame([](InputState& s) { s.OnTouch(1, TouchPhase::Ended, {35, 45}); });
    EXPECT_EQ(Mouse(0), (MouseRead{false, false, true}));
    // The second finger did not take over when the first one left, so lifting it gives no second
    // release.
    Frame([](InputState& s) { s.OnTouch(2, TouchPhase::Ended, {300, 400}); });
    EXPECT_EQ(Mouse(0), (MouseRead{false, false, false}));
    // The last known position stays valid once every finger is up.
    Frame();
    // The position comes from the end event of the first finger, not from the second finger at
    // (300, 400), which was lifted later.
    EXPECT_EQ(State.MousePosition(), Vector2(35, 45));
}

// Button 0 is held while either source holds it. Edges follow that combined hold: the touch adds
// no second press, and letting go of the mouse is no release while the finger is still down.
TEST_F(InputStateTest, MouseAndTouchHoldingButtonZeroTogetherGiveOneDownAndOneUp) {
    Frame([](InputState& s) { s.OnMouseButton(0, true); });
    Frame([](InputState& s) { s.OnTouch(1, TouchPhase::Began, {1, 1}); });
    EXPECT_EQ(Mouse(0), (MouseRead{false, true, false}));
    Frame([](InputState& s) { s.OnMouseButton(0, false); });
    EXPECT_EQ(Mouse(0), (MouseRead{false, true, false}));
    Frame([](InputState& s) { s.OnTouch(1, TouchPhase::Ended, {1, 1}); });
    EXPECT_EQ(Mouse(0), (MouseRead{false, false, true}));
}

TEST_F(InputStateTest, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    Frame([](InputState& s) {
        // Switched off before the touches arrive, so that the second finger is refused when it
        // begins.
        s.OnMultiTouch(false);
        s.OnTouch(1, TouchPhase::Began, {1, 1});
        s.OnTouch(2, TouchPhase::Began, {2, 2});
    });
    EXPECT_FALSE(State.MultiTouchEnabled());
    ASSERT_EQ(State.TouchCount(), 1);
    EXPECT_EQ(State.GetTouch(0).FingerId, 1);
    // The ignored finger stays ignored until lifted, even after the first one has gone.
    Frame([](InputState& s) { s.OnTouch(1, TouchPhase::Ended, {1, 1}); });
    // A move does not bring an ignored finger in, even though no other finger is down by now.
    Frame([](InputState& s) { s.OnTouch(2, TouchPhase::Moved, {3, 3}); });
    EXPECT_EQ(State.TouchCount(), 0);
    // Finger 3 begins in the same frame in which the ignored finger lifts, and counts as the first
    // finger again.
    Frame([](InputState& s) {
        s.OnTouch(2, TouchPhase::Ended, {3, 3});
        s.OnTouch(3, TouchPhase::Began, {4, 4});
    });
    ASSERT_EQ(State.TouchCount(), 1);
    EXPECT_EQ(State.GetTouch(0).FingerId, 3);
}

TEST_F(InputStateTest, JoypadsAreListedWhileConnected) {
    LogCapture capture;
    Frame([](InputState& s) {
        s.OnJoypadConnected("Pad A");
        s.OnJoypadConnected("Pad B");
        // Two joypads may share a name, so the list keeps duplicates and the order of connection.
        s.OnJoypadConnected("Pad A");
    });
    EXPECT_EQ(State.JoystickNames(), (std::vector<std::string>{"Pad A", "Pad B", "Pad A"}));
    Frame([](InputState& s) {
        s.OnJoypadDisconnected("Pad A");
        s.OnJoypadDisconnected("Pad C");
    });
    // A disconnect removes one entry, the first with that name: from A, B, A it leaves B, A.
    EXPECT_EQ(State.JoystickNames(), (std::vector<std::string>{"Pad B", "Pad A"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Pad C"));
}

} // namespace
} // namespace engine
