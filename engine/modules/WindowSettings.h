#pragma once

#include <string>

namespace engine {

struct WindowSettings {
    // The program names its window.
    std::string Title;
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
};

} // namespace engine
