/*
 * Polls the mouse and touch state once a frame into one shared record, which the static getters
 * read from anywhere. The setters let other input sources add flick and hat brim actions to that
 * record after the poll, and the next poll wipes them. Readers therefore have to run after OnFrame
 * here, or they see the previous frame. One registered instance does the polling; the record
 * itself belongs to no instance.
 */
#include "input/SquelboInput.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <array>
#include <cstddef>

namespace squelbo {
namespace {

using ButtonFlags = std::array<bool, SquelboInput::CursorButtonCount>;

// Every flag but the cursor's is this frame's alone: each poll overwrites them all.
struct Frame {
    // Both positions start invalid, so the first real one is measured as a jump and not as a
    // finger at rest.
    engine::Vector3 CursorScreenPosition = SquelboInput::InvalidCursorPos;
    engine::Vector3 CursorScreenPositionLastFrame = SquelboInput::InvalidCursorPos;
    float CursorSpeed = 0;
    bool GougeAction = false;
    bool FlickActionStarted = false;
    bool FlickActionEnded = false;
    float FlickActionSpeed = 0;
    bool AnythingPressed = false;
    bool HatBrimActionStarted = false;
    bool HatBrimAction = false;
    bool HatBrimActionEnded = false;
    ButtonFlags CursorButtonDown{};
    ButtonFlags CursorButton{};
    ButtonFlags CursorButtonUp{};
};

// Lives outside the component, so the getters work, with these defaults, even before a poller
// exists.
Frame frame;
engine::StaticResetFunction resetFrame([] { frame = Frame{}; });

// A second poller in the same frame would see no movement and measure a speed of 0.
engine::InstanceSlot<SquelboInput> poller(
    {engine::SecondInstance::KeepFirst, engine::LogLevel::Error, "More than one instance of SquelboInput"});

// A button number out of range reads as not pressed.
bool ButtonFlag(const ButtonFlags& flags, int button) {
    return button >= 0 && button < SquelboInput::CursorButtonCount && flags[static_cast<std::size_t>(button)];
}

void PollCursorButtons(const engine::InputState& input) {
    for (int button = 0; button < SquelboInput::CursorButtonCount; ++button) {
        const auto index = static_cast<std::size_t>(button);
        frame.CursorButtonDown[index] = input.GetMouseButtonDown(button);
        frame.CursorButton[index] = input.GetMouseButton(button);
        frame.CursorButtonUp[index] = input.GetMouseButtonUp(button);
    }
}

// With several fingers possible the first one decides, so a finger lifting on its last frame
// no longer gouges.
bool FirstTouchHeld(const engine::InputState& input) {
    // The touch phase outranks the mouse button, which may still read as held in the frame the
    // finger lifts. Without touches button 0 decides, so PollCursorButtons has to run first.
    if (input.MultiTouchEnabled() && input.TouchCount() > 0) {
        const engine::TouchPhase phase = input.GetTouch(0).Phase;
        return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
    }
    return frame.CursorButton[0];
}

// A flick's swipe speed is left to the ball to measure (-1).
void PollActions(const engine::InputState& input) {
    const bool released = frame.CursorButtonUp[0];
    frame.AnythingPressed = released;
    frame.GougeAction = FirstTouchHeld(input);
    // Button 0 feeds the flick and the hat brim alike; which one counts is left to the readers.
    frame.FlickActionStarted = frame.CursorButtonDown[0];
    frame.FlickActionEnded = released;
    frame.FlickActionSpeed = released ? -1.0f : 0.0f;
    frame.HatBrimActionStarted = frame.CursorButtonDown[0];
    frame.HatBrimAction = frame.CursorButton[0];
    frame.HatBrimActionEnded = frame.CursorButtonUp[0];
}

// A frame without a cursor keeps the last speed; the next one then measures from the invalid
// position, as a jump.
void MeasureCursorSpeed() {
    if (frame.CursorScreenPosition == SquelboInput::InvalidCursorPos) {
        return;
    }
    const float frameTime = engine::Time::DeltaTime();
    // A frame that takes no time keeps the last speed, where a division would give infinity or
    // NaN.
    if (frameTime <= 0) {
        return;
    }
    // In pixels per second: a move of 12 pixels in 0.016 s gives 750.
    frame.CursorSpeed = (frame.CursorScreenPosition - frame.CursorScreenPositionLastFrame).Length() / frameTime;
}

} // namespace

engine::Vector3 SquelboInput::CursorScreenPosition() { return frame.CursorScreenPosition; }
engine::Vector3 SquelboInput::CursorScreenPositionLastFrame() { return frame.CursorScreenPositionLastFrame; }
float SquelboInput::CursorSpeed() { return frame.CursorSpeed; }
bool SquelboInput::GougeAction() { return frame.GougeAction; }
bool SquelboInput::AnythingPressed() { return frame.AnythingPressed; }

bool SquelboInput::FlickActionStarted() { return frame.FlickActionStarted; }
bool SquelboInput::FlickActionEnded() { return frame.FlickActionEnded; }
void SquelboInput::SetFlickActionStarted(bool started) { frame.FlickActionStarted = started; }
// Leaves the flick's speed alone, so an end set here without a mouse release reads a speed of 0,
// not -1.
void SquelboInput::SetFlickActionEnded(bool ended) { frame.FlickActionEnded = ended; }
float SquelboInput::FlickActionSpeed_InchesPerSecond() { return frame.FlickActionSpeed; }

bool SquelboInput::HatBrimActionStarted() { return frame.HatBrimActionStarted; }
bool SquelboInput::HatBrimAction() { return frame.HatBrimAction; }
bool SquelboInput::HatBrimActionEnded() { return frame.HatBrimActionEnded; }
void SquelboInput::SetHatBrimActionStarted(bool started) { frame.HatBrimActionStarted = started; }
void SquelboInput::SetHatBrimAction(bool held) { frame.HatBrimAction = held; }
void SquelboInput::SetHatBrimActionEnded(bool ended) { frame.HatBrimActionEnded = ended; }

bool SquelboInput::CursorButtonDown(int button) { return ButtonFlag(frame.CursorButtonDown, button); }
bool SquelboInput::CursorButton(int button) { return ButtonFlag(frame.CursorButton, button); }
bool SquelboInput::CursorButtonUp(int button) { return ButtonFlag(frame.CursorButtonUp, button); }

// Asks the engine directly, so unlike the other getters it does not depend on the poll.
bool SquelboInput::JoystickConnected() { return !engine::Input::JoystickNames().empty(); }

void SquelboInput::OnCreate() { poller.Register(*this); }

void SquelboInput::OnDestroy() { poller.Clear(*this); }

void SquelboInput::OnFrame() {
    // An instance that lost the slot to an earlier one does nothing.
    if (poller.Get() != this) {
        return;
    }
    // Has to be saved before the new position overwrites it, or the speed would come out as 0.
    frame.CursorScreenPositionLastFrame = frame.CursorScreenPosition;
    const engine::InputState& input = engine::Input::State();
    frame.CursorScreenPosition = input.MousePosition();
    PollCursorButtons(input);
    // Works from the button flags just polled, so swapping these two calls would make the actions
    // a frame late.
    PollActions(input);
    MeasureCursorSpeed();
}

} // namespace squelbo
