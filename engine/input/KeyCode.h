#pragma once

namespace engine {

// Keys the game and the desktop backend know about; Escape doubles as the back key.
enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
};

} // namespace engine
