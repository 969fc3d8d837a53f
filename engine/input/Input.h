#pragma once

#include "engine/input/InputNames.h"
#include "engine/input/InputState.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Game-facing reads of the frame's input snapshot, taken once at the start of each frame so
// every reader in a frame sees the same values. Down and up are true for exactly one frame.
class Input {
public:
    // Pixels, y up; always valid: the last known position.
    static Vector2 MousePosition() { return State().MousePosition(); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }

    static int TouchCount() { return State().TouchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }
    static bool MultiTouchEnabled() { return State().MultiTouchEnabled(); }

    // "Horizontal", "Vertical" and "Trigger", in [-1, 1]; other names read 0.
    static float GetAxisRaw(std::string_view name) { return State().GetAxisRaw(name); }
    static bool GetButton(std::string_view name) { return State().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return State().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return State().GetButtonUp(name); }
    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }

    static const std::vector<std::string>& JoystickNames() { return State().JoystickNames(); }
    static void ResetInputAxes() { State().ResetAxes(); }

    // The snapshot itself; the input system feeds and commits it. Cleared at engine teardown.
    static InputState& State();
};

} // namespace engine
