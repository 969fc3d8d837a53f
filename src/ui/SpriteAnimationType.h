#pragma once

namespace squelbo {

// How a flip-book animation goes on past its last frame.
enum class SpriteAnimationType {
    Loop = 0,   // starts again from its first frame
    Bounce = 1, // plays its range back and forth
    Once = 2,   // holds its last frame
};

} // namespace squelbo
