#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

namespace engine {

// What a backend reports: state changes since it was last polled, in the order they happened.
// Repeating the current state (a press while held, an unchanged axis) is harmless.
class InputFeed {
public:
    virtual ~InputFeed() = default;

    // Pixels, y up.
    virtual void OnMouseMove(Vector2 position) = 0;
    // Buttons 0 (primary), 1 (secondary) and 2 (middle).
    virtual void OnMouseButton(int button, bool pressed) = 0;
    virtual void OnKey(KeyCode key, bool pressed) = 0;
    // Named virtual buttons ("Fire").
    virtual void OnButton(std::string_view name, bool pressed) = 0;
    // Named axes ("Horizontal", "Vertical", "Trigger"); values are clamped to [-1, 1].
    virtual void OnAxis(std::string_view name, float value) = 0;
    virtual void OnJoypadConnected(std::string name) = 0;
    virtual void OnJoypadDisconnected(std::string_view name) = 0;
    virtual void OnTouch(int fingerId, TouchPhase phase, Vector2 position) = 0;
    // False reports only the first finger down, as on a device without multi-touch.
    virtual void OnMultiTouch(bool enabled) = 0;
};

} // namespace engine
