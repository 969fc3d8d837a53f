/*
 * Checks that a text script of input changes plays back on the right frames, on top of a live
 * device. Replay parses the text and attaches it to the harness engine together with a FakeDevice,
 * and the tests then run frames and read the outcome through the static Input functions. Frames
 * are numbered from 1, so the first element read back belongs to frame 1.
 */
#include "engine/input/InputReplay.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// A device whose changes the test sets per frame.
class FakeDevice final : public InputBackend {
public:
    // Actions keyed by frame number; a frame without an entry leaves the device quiet.
    std::map<int, std::function<void(InputFeed&)>> At;

    void Poll(InputFeed& feed) override {
        if (const auto found = At.find(Time::FrameCount()); found != At.end()) {
            found->second(feed);
        }
    }
};

class InputReplayTest : public ::testing::Test {
protected:
    test::Harness Engine;
    // Shared with the replay, so a test can go on filling At while the engine polls the same
    // object.
    std::shared_ptr<FakeDevice> Device = std::make_shared<FakeDevice>();

    void Replay(const std::string& text) {
        const InputScript::Outcome parsed = InputScript::Parse(text, "test");
        // Stops before an empty script is dereferenced below. ASSERT_TRUE needs a function
        // returning void, which is why Replay gives nothing back.
        ASSERT_TRUE(parsed.Script) << parsed.Error;
        InputReplay::Attach(Engine.GetEngine(), *parsed.Script, Device);
    }

    // Runs the frames, reading something after each.
    template <class T>
    std::vector<T> Frames(int count, const std::function<T()>& read) {
        std::vector<T> seen;
        for (int frame = 0; frame < count; ++frame) {
            // One frame per read, because answers such as GetKeyDown last a single frame and would
            // be missed in a longer run.
            Engine.RunFrames(1);
            seen.push_back(read());
        }
        return seen;
    }
};

TEST_F(InputReplayTest, ChangesLandOnTheFramesTheyNameAndHoldUntilChanged) {
    // "+1" counts from the frame of the line before it, so Escape is released on 3 + 1 = 4.
    Replay("2 key down Escape\n"
           "3 axis Horizontal -0.5\n"
           "3 button down Fire\n"
           "+1 key up Escape\n"
           "5 button up Fire\n"
           "5 joypad connect Test Pad\n"
           "5 touch 1 began 0.5w 0.5h\n"
           "6 joypad disconnect Test Pad\n"
           "6 multitouch off\n");
    struct Read {
        bool Escape, EscapeDown, EscapeUp, Fire;
        float Horizontal;
        std::size_t Joypads;
        int Touches;
        bool MultiTouch;
        bool operator==(const Read&) const = default;
    };
    const std::vector<Read> seen = Frames<Read>(7, [] {
        return Read{Input::GetKey(KeyCode::Escape),  Input::GetKeyDown(KeyCode::Escape),
                    Input::GetKeyUp(KeyCode::Escape), Input::GetButton("Fire"),
                    Input::GetAxisRaw("Horizontal"), Input::JoystickNames().size(),
                    Input::TouchCount(),             Input::MultiTouchEnabled()};
    });
    // Values hold until a line changes them: the axis stays at -0.5 to the end, and the touch
    // begun on frame 5 outlasts multitouch being turned off on frame 6.
    const std::vector<Read> expected{
        {false, false, false, false, 0, 0, 0, true},    {true, true, false, false, 0, 0, 0, true},
        {true, false, false, true, -0.5f, 0, 0, true},  {false, false, true, true, -0.5f, 0, 0, true},
        {false, false, false, false, -0.5f, 1, 1, true}, {false, false, false, false, -0.5f, 0, 1, false},
        {false, false, false, false, -0.5f, 0, 1, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(640, 360));
}

TEST_F(InputReplayTest, TapsAndDragsTakeTheirFramesAtFractionsOfTheScreenWhenPlayed) {
    // The tap presses on frame 1 and releases on frame 2. The drag presses on frame 3 and releases
    // 4 frames later, on 7. On a screen 320 wide its end is 160, so x moves by 40 a frame.
    Replay("1 tap 0.5w 0.25h\n"
           "3 drag 4 0w 0h 0.5w 0h\n");
    Application::SetScreen(320, 240, 0); // after the script was read: fractions follow the screen
    struct Read {
        Vector2 Position;
        bool Down, Held, Up;
        bool operator==(const Read&) const = default;
    };
    const std::vector<Read> seen = Frames<Read>(8, [] {
        return Read{Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0)};
    });
    const std::vector<Read> expected{{{160, 60}, true, true, false}, {{160, 60}, false, false, true},
                                     {{0, 0}, true, true, false},    {{40, 0}, false, true, false},
                                     {{80, 0}, false, true, false},  {{120, 0}, false, true, false},
                                     {{160, 0}, false, false, true}, {{160, 0}, false, false, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << "frame " << i + 1;
    }
}

// In one frame the device's changes come first and the script's after them, in the order of
// their lines, a gesture's later frames keeping the place of its line.
TEST_F(InputReplayTest, TheDeviceStillCountsAndWithinAFrameTheScriptHasTheLastWord) {
    Device->At[1] = [](InputFeed& feed) { feed.OnButton("Fire", true); };
    Device->At[2] = [](InputFeed& feed) { feed.OnMouseMove({1, 1}); };
    Device->At[8] = [](InputFeed& feed) { feed.OnMouseMove({9, 9}); };
    Replay("2 tap 10 10\n"
           "2 move 50 50\n"
           "3 drag 4 0 0 40 0\n"
           "5 move 99 99\n");
    const std::vector<Vector2> seen = Frames<Vector2>(8, [] { return Input::MousePosition(); });
    // On frame 2 the device's 1,1 and the tap's 10,10 both give way to the later move line. On
    // frame 5 the drag would stand at 20,0, but the move to 99,99 is written after it; on frame 6
    // the drag goes on at 30,0. Frame 8 has no script change left, so the device's 9,9 stands.
    EXPECT_EQ(seen, (std::vector<Vector2>{{0, 0}, {50, 50}, {0, 0}, {10, 0}, {99, 99}, {30, 0}, {40, 0}, {9, 9}}));
    // The device pressed this on frame 1, and no script line touches it, so the replay must leave
    // it held.
    EXPECT_TRUE(Input::GetButton("Fire"));
}

TEST_F(InputReplayTest, ALongDragCostsOneChangeAFrame) {
    // Listing a billion frames in advance would take far too much time and memory, so each step
    // has to be worked out when its frame comes.
    Replay("1 drag 1000000000 0 0 1000000 0\n");
    Engine.RunFrames(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Each frame adds 1000000 / 1000000000 = 0.001, and frame 3 is two steps after the press. The
    // tolerance is a tenth of a step, so being one frame off would fail.
    EXPECT_NEAR(Input::MousePosition().x, 0.002, 0.0001);
}

} // namespace
} // namespace engine
