#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the frame's snapshot sees it; positions in pixels, y up.
struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition; // since the previous frame; zero when the touch began
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace engine
