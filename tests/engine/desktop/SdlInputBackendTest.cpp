/*
 * Drives SdlInputBackend with hand-built SDL events and checks what it reports to an InputFeed.
 * Events go in through Handle, and Poll then hands the resulting changes to a feed: either a
 * RecordingFeed, which turns them into text lines so that order counts too, or a real InputState,
 * whose Commit closes a frame. A fake controller layer stands in for hardware, tying device
 * indices to instance ids by a fixed rule. The fixture builds a fresh backend with a known window
 * size, on which the expected coordinates depend.
 */
#include "engine/desktop/SdlInputBackend.h"
#include "engine/input/InputState.h"
#include "engine/test/LogCapture.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::desktop {
namespace {

using test::LogCapture;
using Calls = std::vector<std::string>;

// Two decimals let expected values be written as exact text in spite of small float errors: a
// stick reading of 0.49998 still prints as 0.50.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value + 0.0f)); // no "-0.00"
    return text;
}

std::string Point(Vector2 p) { return Number(p.x) + "," + Number(p.y); }

// There is no default branch, so a compiler that warns about unhandled enumerators can point here
// when KeyCode gains a value.
const char* KeyName(KeyCode key) {
    switch (key) {
    case KeyCode::Escape: return "Escape";
    case KeyCode::Space: return "Space";
    case KeyCode::Return: return "Return";
    case KeyCode::LeftArrow: return "LeftArrow";
    case KeyCode::RightArrow: return "RightArrow";
    case KeyCode::UpArrow: return "UpArrow";
    case KeyCode::DownArrow: return "DownArrow";
    case KeyCode::None: break;
    }
    return "None";
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// Writes down every call, one line each, so a test compares whole sequences.
class RecordingFeed final : public InputFeed {
public:
    // Nothing clears this, so use a new recorder for each poll whose lines are compared alone.
    Calls Lines;

    void OnMouseMove(Vector2 position) override { Lines.push_back("move " + Point(position)); }
    void OnMouseButton(int button, bool pressed) override {
        Lines.push_back("mouse " + std::to_string(button) + (pressed ? " down" : " up"));
    }
    void OnKey(KeyCode key, bool pressed) override {
        Lines.push_back(std::string("key ") + KeyName(key) + (pressed ? " down" : " up"));
    }
    void OnButton(std::string_view name, bool pressed) override {
        Lines.push_back("button " + std::string(name) + (pressed ? " down" : " up"));
    }
    void OnAxis(std::string_view name, float value) override {
        // Axis lines carry no prefix word, unlike the others: they read "Horizontal -1.00".
        Lines.push_back(std::string(name) + " " + Number(value));
    }
    void OnJoypadConnected(std::string name) override { Lines.push_back("joypad+ " + name); }
    void OnJoypadDisconnected(std::string_view name) override { Lines.push_back("joypad- " + std::string(name)); }
    void OnTouch(int fingerId, TouchPhase phase, Vector2 position) override {
        Lines.push_back("touch " + std::to_string(fingerId) + " " + PhaseName(phase) + " " + Point(position));
    }
    void OnMultiTouch(bool enabled) override { Lines.push_back(enabled ? "multitouch on" : "multitouch off"); }
};

// Pads plugged in by device index; each opens as instance 100 + index.
class FakeControllers final : public SdlInputBackend::Controllers {
public:
    // Keyed by device index; an index not listed here acts as a pad that fails to open.
    std::map<int, std::string> Plugged;
    // Ids in the order they were closed, repeats included, so closing a pad twice would show.
    std::vector<std::int32_t> Closed;

    std::optional<std::int32_t> Open(int deviceIndex) override {
        if (!Plugged.contains(deviceIndex)) {
            return std::nullopt;
        }
        return 100 + deviceIndex;
    }
    // Takes the 100 off again to get the device index; at() throws for a pad that is not plugged,
    // so asking for a wrong id fails the test.
    std::string Name(std::int32_t instanceId) override { return Plugged.at(instanceId - 100); }
    void Close(std::int32_t instanceId) override { Closed.push_back(instanceId); }
};

// SDL marks the events of a held key with a nonzero repeat, which is how the auto-repeat case is
// made.
SDL_Event Key(SDL_Scancode scancode, bool down, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    return event;
}

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes up from touches; the default of 0
// stands for an ordinary mouse.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels. The
// default touch device of 7 is arbitrary; it matters only that calls share it unless they mean
// another device.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// SDL gives this field two meanings: a device index when a pad is added, an instance id when it is
// removed. The first pad is therefore added as 0 and removed as 100.
SDL_Event Device(Uint32 type, Sint32 which) {
    SDL_Event event{};
    event.type = type;
    event.cdevice.which = which;
    return event;
}

// Here pad is the instance id, 100 or 101 for the two plugged pads, not the device index.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// 32767, while the negative end reaches -32768, one step further.
constexpr Sint16 Full = SDL_JOYSTICK_AXIS_MAX;

Sint16 Raw(float fraction) { return static_cast<Sint16>(fraction * Full); }

class SdlInputBackendTest : public ::testing::Test {
protected:
    // Borrowed: the backend owns the fake, so this pointer is good only until the next Restart
    // replaces it.
    FakeControllers* Pads = nullptr;
    std::unique_ptr<SdlInputBackend> Backend;
    // Already built when the constructor body calls Restart, so it also captures what the first
    // backend logs.
    LogCapture Log;

    SdlInputBackendTest() { Restart(); }

    void Restart() {
        auto pads = std::make_unique<FakeControllers>();
        // The raw pointer must be taken before the move below, which leaves pads empty.
        Pads = pads.get();
        Pads->Plugged = {{0, "Pad Zero"}, {1, "Pad One"}};
        Backend = std::make_unique<SdlInputBackend>(std::move(pads));
        // With these sizes the last pixel is 800 across and 600 down, so fractions such as 0.5 and
        // 0.25 land on whole pixels.
        Backend->SetWindowSize(801, 601);
    }

    // Handles all the events before a single poll, so the result also shows that changes made
    // between two polls are kept in order rather than merged into a final state. Backend state
    // carries over to the next call in the same test.
    Calls Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) {
            Backend->Handle(event);
        }
        RecordingFeed feed;
        Backend->Poll(feed);
        return feed.Lines;
    }
};

struct Case {
    const char* Name;
    std::vector<SDL_Event> Events;
    Calls Expected;
};

TEST_F(SdlInputBackendTest, KeysMapToKeyCodesAxesAndFire) {
    // Arrows give a key line and an axis line, letters an axis line alone. Up and Down held
    // together cancel to 0, and letting go of Up leaves -1. With A held the axis is -1, Right
    // overrides it with 1, and releasing Right brings A's -1 back. Fire goes down with the first
    // of its keys and up only with the last.
    const std::vector<Case> cases = {
        {"arrow left", {Key(SDL_SCANCODE_LEFT, true), Key(SDL_SCANCODE_LEFT, false)},
         {"key LeftArrow down", "Horizontal -1.00", "key LeftArrow up", "Horizontal 0.00"}},
        {"arrow up and down",
         {Key(SDL_SCANCODE_UP, true), Key(SDL_SCANCODE_DOWN, true), Key(SDL_SCANCODE_UP, false)},
         {"key UpArrow down", "Vertical 1.00", "key DownArrow down", "Vertical 0.00", "key UpArrow up",
          "Vertical -1.00"}},
        {"wasd has no key code", {Key(SDL_SCANCODE_D, true), Key(SDL_SCANCODE_S, true)},
         {"Horizontal 1.00", "Vertical -1.00"}},
        {"opposite clusters: the arrow wins",
         {Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_RIGHT, true), Key(SDL_SCANCODE_RIGHT, false)},
         {"Horizontal -1.00", "key RightArrow down", "Horizontal 1.00", "key RightArrow up", "Horizontal -1.00"}},
        {"space and return share fire",
         {Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_RETURN, true), Key(SDL_SCANCODE_SPACE, false),
          Key(SDL_SCANCODE_RETURN, false)},
         {"key Space down", "button Fire down", "key Return down", "key Space up", "key Return up",
          "button Fire up"}},
        {"keypad enter is return", {Key(SDL_SCANCODE_KP_ENTER, true)}, {"key Return down", "button Fire down"}},
        {"escape is only the back key", {Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false)},
         {"key Escape down", "key Escape up"}},
        {"auto-repeat and unmapped keys are dropped",
         {Key(SDL_SCANCODE_LEFT, true, 1), Key(SDL_SCANCODE_F1, true), Key(SDL_SCANCODE_Q, true)},
         {}},
    };
    for (const Case& c : cases) {
        // Some cases end with keys still held, such as D and S, and these would change the axes of
        // the next case.
        Restart();
        for (const SDL_Event& event : c.Events) {
            Backend->Handle(event);
        }
        RecordingFeed feed;
        Backend->Poll(feed);
        EXPECT_EQ(feed.Lines, c.Expected) << c.Name;
    }
}

TEST_F(SdlInputBackendTest, PollReportsEachChangeOnce) {
    // Escape is never released, yet the second poll is empty: a poll hands over changes, not the
    // keys that are held.
    EXPECT_EQ(Feed({Key(SDL_SCANCODE_ESCAPE, true)}), (Calls{"key Escape down"}));
    EXPECT_EQ(Feed({}), Calls{});
}

TEST_F(SdlInputBackendTest, MouseFlipsYAndNumbersButtonsPrimarySecondaryMiddle) {
    // Y is flipped as height - 1 - y, so row 0 becomes 600 and row 600 becomes 0.
    EXPECT_EQ(Feed({MouseMotion(0, 0), MouseMotion(800, 600)}), (Calls{"move 0.00,600.00", "move 800.00,0.00"}));
    // Each button line follows a move to the place of the press, 600 - 100 = 500, so the position
    // is current when the button changes. SDL counts left, middle, right, whereas the feed has
    // right as 1 and middle as 2. The extra button yields nothing, not even the move.
    EXPECT_EQ(Feed({MouseButton(SDL_BUTTON_LEFT, true, 10, 100), MouseButton(SDL_BUTTON_RIGHT, true, 10, 100),
                    MouseButton(SDL_BUTTON_MIDDLE, false, 10, 100), MouseButton(SDL_BUTTON_X1, true, 10, 100)}),
              (Calls{"move 10.00,500.00", "mouse 0 down", "move 10.00,500.00", "mouse 1 down", "move 10.00,500.00",
                     "mouse 2 up"}));
    // The new height counts from the next event on: 300 - 1 - 0 = 299.
    Backend->SetWindowSize(400, 300);
    EXPECT_EQ(Feed({MouseMotion(0, 0)}), (Calls{"move 0.00,299.00"}));
}

TEST_F(SdlInputBackendTest, FingersGetSmallStableIdsAndWindowPixels) {
    const SDL_FingerID first = 90001;
    const SDL_FingerID second = 90002;
    const SDL_FingerID third = 90003;
    // Fractions scale to the last pixel: 0.5 * 800 = 400 across, and 600 - 0.25 * 600 = 450 up.
    // Lifting the first finger frees id 0, which the third takes, while the second keeps id 1
    // until its own lift.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, first, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, second, 0, 1),
                    Finger(SDL_FINGERMOTION, first, 1, 0), Finger(SDL_FINGERUP, first, 1, 0),
                    Finger(SDL_FINGERDOWN, third, 0, 0), Finger(SDL_FINGERUP, second, 0, 1)}),
              (Calls{"touch 0 Began 400.00,450.00", "touch 1 Began 0.00,0.00", "touch 0 Moved 800.00,600.00",
                     "touch 0 Ended 800.00,600.00", "touch 0 Began 0.00,600.00", "touch 1 Ended 0.00,0.00"}));
    // The same finger id on another touch device is another finger; a lift never heard of is dropped.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, third, 0, 0, 8), Finger(SDL_FINGERUP, 5, 0, 0)}),
              (Calls{"touch 1 Began 0.00,600.00"}));
}

TEST_F(SdlInputBackendTest, SdlsTouchMouseCopiesAreDropped) {
    // Copies run both ways: mouse events made from a touch, and touch events made from the mouse.
    // Letting either through would report one press twice.
    EXPECT_EQ(Feed({MouseMotion(5, 5, SDL_TOUCH_MOUSEID), MouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID),
                    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}),
              Calls{});
}

// What the game reads: one finger is mouse button 0 pressed once and its position, even with
// SDL's mouse copy of the same press in the queue.
TEST_F(SdlInputBackendTest, PrimaryTouchReadsAsMouseButtonZeroOnce) {
    InputState state;
    // Commit must follow Poll in each frame; it is what limits the Down and Up answers to a single
    // frame.
    const auto frame = [&](std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) {
            Backend->Handle(event);
        }
        Backend->Poll(state);
        state.Commit();
    };
    frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), MouseButton(SDL_BUTTON_LEFT, true, 400, 150, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_EQ(Point(state.MousePosition()), "400.00,450.00");
    // The button stays held but is no longer newly down, and the position follows the finger to
    // 0.25 * 800 = 200.
    frame({Finger(SDL_FINGERMOTION, 3, 0.25f, 0.25f), MouseMotion(200, 150, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_EQ(Point(state.MousePosition()), "200.00,450.00");
    frame({Finger(SDL_FINGERUP, 3, 0.25f, 0.25f), MouseButton(SDL_BUTTON_LEFT, false, 200, 150, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_FALSE(state.GetMouseButton(0));
}

TEST_F(SdlInputBackendTest, ControllersHotPlugByName) {
    // Index 0 is announced twice, and the fake gives instance 100 both times; a pad already open
    // must not be reported again.
    EXPECT_EQ(Feed({Device(SDL_CONTROLLERDEVICEADDED, 0), Device(SDL_CONTROLLERDEVICEADDED, 1),
                    Device(SDL_CONTROLLERDEVICEADDED, 0)}),
              (Calls{"joypad+ Pad Zero", "joypad+ Pad One"}));
    EXPECT_TRUE(Log.Contains(LogLevel::Info, "Joypad connected: Pad One"));
    // The second removal finds nothing to remove, so there is one line here and one entry in
    // Closed.
    EXPECT_EQ(Feed({Device(SDL_CONTROLLERDEVICEREMOVED, 100), Device(SDL_CONTROLLERDEVICEREMOVED, 100)}),
              (Calls{"joypad- Pad Zero"}));
    EXPECT_EQ(Pads->Closed, (std::vector<std::int32_t>{100}));
    Log.ExpectNoErrors();
}

// The real controller layer with no pad plugged in: a normal start, at most an info line.
TEST(SdlInputBackendDevices, StartsAndStopsWithoutAJoypad) {
    // Declared before the backend so that messages from both its start and its stop are counted.
    LogCapture log;
    { SdlInputBackend backend; }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(SdlInputBackendTest, ControllerThatFailsToOpenIsWarnedAndIgnored) {
    // Index 5 is not plugged, so Open returns nothing. Instance 105 is the id it would have had,
    // and its button must not reach Fire.
    EXPECT_EQ(Feed({Device(SDL_CONTROLLERDEVICEADDED, 5), PadButton(105, SDL_CONTROLLER_BUTTON_A, true)}), Calls{});
    EXPECT_EQ(Log.Count(LogLevel::Warning), 1);
}

TEST_F(SdlInputBackendTest, LeftStickHasRadialDeadZoneAndYUp) {
    struct StickCase {
        float X, Y; // SDL's frame: y down
        const char* Horizontal;
        const char* Vertical;
    };
    // The values fit a dead zone of radius 0.2: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. For 0.15 on
    // both axes the radius is about 0.212, which rescales to 0.015, or 0.01 along each axis. The
    // corner has radius 1.41, is cut to 1, and leaves 0.71 on each axis.
    const std::vector<StickCase> cases = {
        {0, 0, "0.00", "0.00"},
        {0.19f, 0, "0.00", "0.00"},      // inside the dead zone
        {0.15f, 0.15f, "0.01", "-0.01"}, // each axis small, but the radius is past the zone
        {0.6f, 0, "0.50", "0.00"},       // rescaled to start at the zone's edge
        {1, 0, "1.00", "0.00"},
        {0, -1, "0.00", "1.00"},         // pushed up
        {-1, 1, "-0.71", "-0.71"},       // corner: clamped to the unit circle
    };
    Feed({Device(SDL_CONTROLLERDEVICEADDED, 0)});
    InputState state;
    for (const StickCase& c : cases) {
        // The two axes come as separate events, so after the first the stick mixes a new X with
        // the previous case's Y. Polling only after both makes the reads below see the finished
        // position.
        Backend->Handle(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, Raw(c.X)));
        Backend->Handle(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTY, Raw(c.Y)));
        Backend->Poll(state);
        state.Commit();
        EXPECT_EQ(Number(state.GetAxisRaw(AxisHorizontal)), c.Horizontal) << c.X << "," << c.Y;
        EXPECT_EQ(Number(state.GetAxisRaw(AxisVertical)), c.Vertical) << c.X << "," << c.Y;
    }
    // SDL's most negative raw value still reads as full.
    Feed({PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 0), PadAxis(100, SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_EQ(Feed({PadAxis(100, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN)}), (Calls{"Vertical 1.00"}));
}

TEST_F(SdlInputBackendTest, StrongerOfKeysAndStickWins) {
    Feed({Device(SDL_CONTROLLERDEVICEADDED, 0)});
    // The stick's 0.6 reads as 0.50 past the dead zone. The key's -1 is larger in size and takes
    // over, and its release brings the stick's value back without a new stick event.
    EXPECT_EQ(Feed({PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, Raw(0.6f)), Key(SDL_SCANCODE_LEFT, true),
                    Key(SDL_SCANCODE_LEFT, false)}),
              (Calls{"Horizontal 0.50", "key LeftArrow down", "Horizontal -1.00", "key LeftArrow up",
                     "Horizontal 0.50"}));
}

TEST_F(SdlInputBackendTest, TriggerIsTheLargerOfBothAndSouthButtonFires) {
    Feed({Device(SDL_CONTROLLERDEVICEADDED, 0)});
    // Half a trigger reads as 0.50, with no rescaling as on the stick. The left one at full takes
    // over, and its release falls back to the right one, still at half.
    EXPECT_EQ(Feed({PadAxis(100, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Raw(0.5f)),
                    PadAxis(100, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Full),
                    PadAxis(100, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0),
                    PadAxis(100, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)}),
              (Calls{"Trigger 0.50", "Trigger 1.00", "Trigger 0.50", "Trigger 0.00"}));
    // B gives no line. A and Space both hold Fire, so releasing A alone does not let go of it.
    EXPECT_EQ(Feed({PadButton(100, SDL_CONTROLLER_BUTTON_B, true), PadButton(100, SDL_CONTROLLER_BUTTON_A, true),
                    Key(SDL_SCANCODE_SPACE, true), PadButton(100, SDL_CONTROLLER_BUTTON_A, false),
                    Key(SDL_SCANCODE_SPACE, false)}),
              (Calls{"button Fire down", "key Space down", "key Space up", "button Fire up"}));
}

TEST_F(SdlInputBackendTest, UnpluggingAPadLetsGoOfWhatItHeld) {
    Feed({Device(SDL_CONTROLLERDEVICEADDED, 0), Device(SDL_CONTROLLERDEVICEADDED, 1)});
    // Pad 101's push gives no line at first because pad 100's full push is stronger. Once pad 100
    // goes, -0.6 shows as -0.50, while the trigger and Fire, which nothing else holds, are
    // released after the disconnect line.
    EXPECT_EQ(Feed({PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, Full), PadAxis(101, SDL_CONTROLLER_AXIS_LEFTX, Raw(-0.6f)),
                    PadButton(100, SDL_CONTROLLER_BUTTON_A, true),
                    PadAxis(100, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Full), Device(SDL_CONTROLLERDEVICEREMOVED, 100)}),
              (Calls{"Horizontal 1.00", "button Fire down", "Trigger 1.00", "joypad- Pad Zero", "Horizontal -0.50",
                     "Trigger 0.00", "button Fire up"}));
    // Events still queued from the unplugged pad change nothing.
    EXPECT_EQ(Feed({PadButton(100, SDL_CONTROLLER_BUTTON_A, true)}), Calls{});
}

} // namespace
} // namespace engine::desktop
