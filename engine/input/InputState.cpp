/*
 * Fed changes collect in live fields that the getters don't read until Commit folds them into a
 * snapshot; joypad names and the multi-touch switch are exceptions and apply at once. Within
 * Commit the order matters: touches go before mouse buttons because the primary finger feeds the
 * button that is merged into mouse button 0, and axes go after the keys because they read the
 * committed arrow keys. ResetAxes blanks the snapshot's buttons and axes between commits and
 * leaves touches and the mouse position alone.
 */
#include "engine/input/InputState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Keys and stick share an axis: whichever is pushed further wins.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

} // namespace

// Edges are latched as they arrive, so a press and a release fed within one frame give Down and Up
// both true with Held false. Feeding the current state again changes nothing, so a repeated press
// cannot raise Down twice.
void InputState::Digital::Feed(bool pressed) {
    if (pressed == Live) {
        return;
    }
    Live = pressed;
    if (pressed) {
        PressSeen = true;
    } else if (Suppressed) {
        // Letting go of a hold that a reset swallowed is not a release the game should see.
        Suppressed = false;
    } else {
        ReleaseSeen = true;
    }
}

void InputState::Digital::Commit() {
    Held = Live && !Suppressed;
    Down = PressSeen;
    Up = ReleaseSeen;
    PressSeen = false;
    ReleaseSeen = false;
}

void InputState::Digital::Reset() {
    // A control that is up is not suppressed, so its next press counts at once; one that is down
    // must be released first.
    Suppressed = Live;
    PressSeen = false;
    ReleaseSeen = false;
    Held = false;
    Down = false;
    Up = false;
}

void InputState::OnMouseMove(Vector2 position) { _pendingMouse = position; }

bool InputState::IsMouseButton(int button) const {
    if (button >= 0 && button < MouseButtonCount) {
        return true;
    }
    WarnOnce("Mouse button " + std::to_string(button) + " does not exist");
    return false;
}

void InputState::OnMouseButton(int button, bool pressed) {
    if (!IsMouseButton(button)) {
        return;
    }
    _mouse[static_cast<std::size_t>(button)].Feed(pressed);
}

void InputState::OnKey(KeyCode key, bool pressed) {
    if (key != KeyCode::None) {
        _keys[key].Feed(pressed);
    }
}

void InputState::OnButton(std::string_view name, bool pressed) {
    const auto found = _buttons.find(name);
    if (found == _buttons.end()) {
        WarnOnce("Unknown input button '" + std::string(name) + "'");
        return;
    }
    found->second.Feed(pressed);
}

void InputState::OnAxis(std::string_view name, float value) {
    const auto found = _liveAxes.find(name);
    if (found == _liveAxes.end()) {
        WarnOnce("Unknown input axis '" + std::string(name) + "'");
        return;
    }
    // NaN is caught first because clamp would pass it through, comparisons with it being false.
    // Unknown names are refused above rather than inserted, since CommitAxes walks both axis maps
    // in step.
    found->second = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void InputState::OnJoypadConnected(std::string name) { _joysticks.push_back(std::move(name)); }

void InputState::OnJoypadDisconnected(std::string_view name) {
    const auto found = std::find(_joysticks.begin(), _joysticks.end(), name);
    if (found == _joysticks.end()) {
        WarnOnce("Disconnected joypad '" + std::string(name) + "' was never connected");
        return;
    }
    _joysticks.erase(found);
}

void InputState::OnTouch(int fingerId, TouchPhase phase, Vector2 position) {
    // An ignored finger stays ignored until its own end arrives, even if multi-touch is turned on
    // meanwhile; its id can then begin a touch again.
    if (_ignoredTouches.contains(fingerId)) {
        if (IsEnd(phase)) {
            _ignoredTouches.erase(fingerId);
        }
        return;
    }
    const auto found = std::find_if(_liveTouches.begin(), _liveTouches.end(),
                                    [fingerId](const LiveTouch& touch) { return touch.Id == fingerId; });
    if (found == _liveTouches.end()) {
        if (IsEnd(phase)) {
            return;
        }
        if (!_multiTouch && !_liveTouches.empty()) {
            _ignoredTouches.insert(fingerId);
            return;
        }
        // A finger first heard of mid-gesture (Moved, Stationary) still begins now.
        _liveTouches.push_back(LiveTouch{.Id = fingerId, .Position = position, .Reported = position});
        // The primary finger is chosen only on landing: when it ends, a finger already down is not
        // promoted, and a later one to land takes the role.
        if (!_primaryTouch) {
            _primaryTouch = fingerId;
        }
        return;
    }
    LiveTouch& touch = *found;
    if (touch.Ending) {
        return;
    }
    // The flag is sticky, so a finger that goes from x 10 to 14 and back before Commit still
    // reports Moved, with a zero delta.
    touch.Moved = touch.Moved || phase == TouchPhase::Moved || position != touch.Reported;
    touch.Position = position;
    if (IsEnd(phase)) {
        touch.Ending = true;
        touch.EndPhase = phase;
    }
}

void InputState::OnMultiTouch(bool enabled) { _multiTouch = enabled; }

void InputState::Commit() {
    for (auto& [key, digital] : _keys) {
        digital.Commit();
    }
    for (auto& [name, digital] : _buttons) {
        digital.Commit();
    }
    CommitTouches();
    CommitMouseButtons();
    CommitAxes();
}

void InputState::CommitTouches() {
    _touches.clear();
    std::optional<Vector2> primaryPosition;
    for (LiveTouch& live : _liveTouches) {
        Touch touch;
        touch.FingerId = live.Id;
        touch.Position = live.Position;
        if (live.New) {
            // A finger that begins and ends within one frame still shows both phases, one
            // frame each.
            touch.Phase = TouchPhase::Began;
            live.New = false;
        } else {
            touch.DeltaPosition = live.Position - live.Reported;
            touch.Phase = live.Ending ? live.EndPhase : live.Moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // This is the baseline for the next delta. A finger that lands at x 10 and reaches 14
        // before its first Commit begins at 14, and a later move to 20 gives a delta of 6.
        live.Reported = live.Position;
        live.Moved = false;
        live.EndReported = IsEnd(touch.Phase);
        if (_primaryTouch == live.Id) {
            if (touch.Phase == TouchPhase::Began) {
                _touchButton.Feed(true);
            } else if (IsEnd(touch.Phase)) {
                _touchButton.Feed(false);
                _primaryTouch.reset();
            }
            // A resting primary finger makes no claim on the position, so the mouse can still move
            // it. Otherwise the finger wins, and the pending mouse move is dropped rather than
            // kept for the next frame.
            if (touch.Phase != TouchPhase::Stationary) {
                primaryPosition = touch.Position;
            }
        }
        _touches.push_back(touch);
    }
    std::erase_if(_liveTouches, [](const LiveTouch& live) { return live.EndReported; });
    if (primaryPosition) {
        _mousePosition = *primaryPosition;
    } else if (_pendingMouse) {
        _mousePosition = *_pendingMouse;
    }
    _pendingMouse.reset();
}

void InputState::CommitMouseButtons() {
    // Both are read before the commits below overwrite Held. If the mouse lets go in the frame the
    // finger lands, mouseWasHeld masks touch.Down and touch.Held masks mouse.Up, so button 0 stays
    // held with neither edge.
    const bool mouseWasHeld = _mouse[0].Held;
    const bool touchWasHeld = _touchButton.Held;
    for (Digital& button : _mouse) {
        button.Commit();
    }
    _touchButton.Commit();
    const Digital& mouse = _mouse[0];
    const Digital& touch = _touchButton;
    // Either source can hold button 0; a press only counts when the other was not already holding.
    _mouseHeld[0] = mouse.Held || touch.Held;
    _mouseDown[0] = (mouse.Down && !touchWasHeld) || (touch.Down && !mouseWasHeld);
    _mouseUp[0] = (mouse.Up && !touch.Held) || (touch.Up && !mouse.Held);
    for (std::size_t i = 1; i < _mouse.size(); ++i) {
        _mouseHeld[i] = _mouse[i].Held;
        _mouseDown[i] = _mouse[i].Down;
        _mouseUp[i] = _mouse[i].Up;
    }
}

void InputState::CommitAxes() {
    // Both maps hold the same fixed axes, so the values are copied in step, no name is, and the
    // arrow keys join their axes on the way rather than through a lookup each.
    auto live = _liveAxes.begin();
    for (auto& [name, value] : _axes) {
        const float stick = (live++)->second;
        const std::string_view axis = name;
        if (axis == AxisHorizontal) {
            // A tie keeps the stick: at -1 with the right arrow held the axis stays -1, while a
            // stick at 0.5 gives way to the key's 1.
            value = Stronger(stick, KeyAxis(KeyCode::LeftArrow, KeyCode::RightArrow));
        } else if (axis == AxisVertical) {
            value = Stronger(stick, KeyAxis(KeyCode::DownArrow, KeyCode::UpArrow));
        } else {
            value = stick;
        }
    }
}

// Opposite keys held together cancel to 0, which leaves the stick's value in charge.
float InputState::KeyAxis(KeyCode negative, KeyCode positive) const {
    return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
}

// The values in _liveAxes are kept, so a stick still pushed reads again after the next Commit,
// unlike a held key, which Digital::Reset suppresses.
void InputState::ResetAxes() {
    for (auto& [name, value] : _axes) {
        value = 0;
    }
    for (auto& [key, digital] : _keys) {
        digital.Reset();
    }
    for (auto& [name, digital] : _buttons) {
        digital.Reset();
    }
    for (Digital& button : _mouse) {
        button.Reset();
    }
    _touchButton.Reset();
    _mouseHeld.fill(false);
    _mouseDown.fill(false);
    _mouseUp.fill(false);
}

bool InputState::GetMouseButtonDown(int button) const {
    return IsMouseButton(button) && _mouseDown[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButton(int button) const {
    return IsMouseButton(button) && _mouseHeld[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const {
    return IsMouseButton(button) && _mouseUp[static_cast<std::size_t>(button)];
}

// The index is a place in this snapshot's list, not a finger id, and can mean another finger once
// an earlier one has ended.
Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        WarnOnce("Touch index " + std::to_string(index) + " is out of range");
        return {};
    }
    return _touches[static_cast<std::size_t>(index)];
}

float InputState::GetAxisRaw(std::string_view name) const {
    const auto found = _axes.find(name);
    if (found == _axes.end()) {
        WarnOnce("Unknown input axis '" + std::string(name) + "'");
        return 0;
    }
    return found->second;
}

const InputState::Digital* InputState::FindButton(std::string_view name) const {
    const auto found = _buttons.find(name);
    if (found == _buttons.end()) {
        WarnOnce("Unknown input button '" + std::string(name) + "'");
        return nullptr;
    }
    return &found->second;
}

// Keys gain an entry when first fed, so a missing one is just a key not heard of yet and gives no
// warning, unlike an unknown button name.
const InputState::Digital* InputState::FindKey(KeyCode key) const {
    const auto found = _keys.find(key);
    return found == _keys.end() ? nullptr : &found->second;
}

bool InputState::GetButton(std::string_view name) const {
    const Digital* button = FindButton(name);
    return button != nullptr && button->Held;
}

bool InputState::GetButtonDown(std::string_view name) const {
    const Digital* button = FindButton(name);
    return button != nullptr && button->Down;
}

bool InputState::GetButtonUp(std::string_view name) const {
    const Digital* button = FindButton(name);
    return button != nullptr && button->Up;
}

bool InputState::GetKey(KeyCode key) const {
    const Digital* digital = FindKey(key);
    return digital != nullptr && digital->Held;
}

bool InputState::GetKeyDown(KeyCode key) const {
    const Digital* digital = FindKey(key);
    return digital != nullptr && digital->Down;
}

bool InputState::GetKeyUp(KeyCode key) const {
    const Digital* digital = FindKey(key);
    return digital != nullptr && digital->Up;
}

// The whole text is the key, so each distinct number or name warns once, and a bad axis name warns
// once across OnAxis and GetAxisRaw, which word it alike.
void InputState::WarnOnce(std::string_view what) const {
    if (_warned.insert(std::string(what)).second) {
        LogWarning(what);
    }
}

} // namespace engine
