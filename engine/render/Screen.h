#pragma once

namespace engine {

// The screen the game draws to, in pixels. Headless, the size and density come from the
// engine's configuration.
class Screen {
public:
    static int Width();
    static int Height();
    // 0 when the platform does not know; callers then assume 72.
    static float Dpi();
};

} // namespace engine
