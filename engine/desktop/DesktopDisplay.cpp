#include "engine/desktop/DesktopDisplay.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::desktop {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

void Append(std::string& list, const std::string& item, const char* separator) {
    list += list.empty() ? item : separator + item;
}

} // namespace

bool DisplayAvailable(std::string& reason) {
    const std::string x11 = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty()) {
        reason = "no display is set (DISPLAY or WAYLAND_DISPLAY)";
        return false;
    }
    // Only the drivers of the displays the environment names: SDL would go on to ones that draw
    // nowhere (offscreen), or to Wayland without a Wayland display, which prints a complaint of
    // its own about XDG_RUNTIME_DIR. SDL_VIDEODRIVER, when set, still wins over this hint.
    std::string drivers;
    std::string displays;
    if (!x11.empty()) {
        Append(drivers, "x11", ",");
        Append(displays, "DISPLAY=" + x11, ", ");
    }
    if (!wayland.empty()) {
        Append(drivers, "wayland", ",");
        Append(displays, "WAYLAND_DISPLAY=" + wayland, ", ");
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = "no display answers at " + displays;
        return false;
    }
    // The video subsystem stays up, its connection open, until SDL_Quit: an X server resets when
    // its last client leaves and refuses connections meanwhile, so the window opened next would
    // find no display (xvfb-run's server, with this as its first client, does just that).
    return true;
}

} // namespace engine::desktop
