#include "engine/desktop/DesktopDisplay.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::desktop {

bool DisplayAvailable(std::string& reason) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        reason = "no display is set (DISPLAY or WAYLAND_DISPLAY)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

} // namespace engine::desktop
