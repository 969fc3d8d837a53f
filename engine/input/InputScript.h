#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The changes a script line can make. Outside the class: g++ cannot take the defaults of a
// nested struct inside a variant before its enclosing class is complete.
namespace inputscript {

struct Coordinate {
    float Value = 0;
    bool OfScreen = false; // a fraction of the screen's width (x) or height (y)
    bool operator==(const Coordinate&) const = default;
};

struct Point {
    Coordinate X;
    Coordinate Y;
    Vector2 Resolve(Vector2 screen) const;
    bool operator==(const Point&) const = default;
};

struct Move {
    Point At;
    bool operator==(const Move&) const = default;
};
struct MouseButton {
    int Button = 0;
    bool Pressed = false;
    bool operator==(const MouseButton&) const = default;
};
struct Tap {
    Point At;
    bool operator==(const Tap&) const = default;
};
struct Drag {
    int Frames = 1;
    std::vector<Point> Path;
    bool operator==(const Drag&) const = default;
};
struct Key {
    KeyCode Code = KeyCode::None;
    bool Pressed = false;
    bool operator==(const Key&) const = default;
};
struct Axis {
    std::string Name;
    float Value = 0;
    bool operator==(const Axis&) const = default;
};
struct Button {
    std::string Name;
    bool Pressed = false;
    bool operator==(const Button&) const = default;
};
struct Joypad {
    std::string Name;
    bool Connected = false;
    bool operator==(const Joypad&) const = default;
};
struct Finger {
    int Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Point At;
    bool operator==(const Finger&) const = default;
};
struct MultiTouch {
    bool Enabled = true;
    bool operator==(const MultiTouch&) const = default;
};

} // namespace inputscript

// Timed input read from a text file, one change a line at the frame it names (the first frame is
// 1): "120 tap 0.5w 0.25h". A frame written "+N" is N frames after the line above; lines go in
// time order. Points are screen pixels, x from the left and y from the bottom as the engine
// counts them, or fractions of the screen's width and height ("0.5w", "0.25h"), taken when the
// change is played. '#' starts a comment; blank lines are skipped.
class InputScript {
public:
    static constexpr int MaxFrame = 1'000'000'000;
    static constexpr std::size_t MaxLineLength = 1000;
    static constexpr std::size_t MaxFileBytes = 1 << 20;
    // Pixels, or screens for a fraction.
    static constexpr float MaxCoordinate = 1'000'000;
    static constexpr int MaxFinger = 9;

    using Coordinate = inputscript::Coordinate;
    using Point = inputscript::Point;
    using Move = inputscript::Move;
    using MouseButton = inputscript::MouseButton;
    using Tap = inputscript::Tap;
    using Drag = inputscript::Drag;
    using Key = inputscript::Key;
    using Axis = inputscript::Axis;
    using Button = inputscript::Button;
    using Joypad = inputscript::Joypad;
    using Finger = inputscript::Finger;
    using MultiTouch = inputscript::MultiTouch;

    using Change = std::variant<Move, MouseButton, Tap, Drag, Key, Axis, Button, Joypad, Finger, MultiTouch>;

    struct Entry {
        int Frame = 1;
        Change What;
    };

    struct Outcome;

    // The source names the text in errors: "<source>:<line>: <what is wrong>".
    static Outcome Parse(std::string_view text, std::string_view source);
    static Outcome Load(const std::string& path);

    // In time order; equal frames in the order of their lines.
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

struct InputScript::Outcome {
    std::optional<InputScript> Script;
    std::string Error; // one line naming the source and the line, set when Script is empty
};

} // namespace engine
