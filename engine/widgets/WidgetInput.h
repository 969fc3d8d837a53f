#pragma once

#include "engine/math/Vector2.h"

#include <functional>

namespace engine {

// The primary pointer (mouse button 0 or touch 0) as the widgets see it this frame.
struct WidgetPointer {
    Vector2 Position; // pixels, y up
    bool Down = false;
    bool Held = false;
    bool Up = false;
};

// Where the widgets read the pointer from. The input system plugs itself in here, so the widget
// toolkit does not depend on it; without a source there is no pointer.
class WidgetInput {
public:
    static void SetPointerSource(std::function<WidgetPointer()> source);
    static bool HasPointerSource();
    // A pointer that is neither down, held nor up when there is no source.
    static WidgetPointer Read();
};

} // namespace engine
