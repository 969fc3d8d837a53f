#pragma once

#include <string>

namespace engine::desktop {

// Whether a window can be opened here: a display server the environment names (DISPLAY,
// WAYLAND_DISPLAY) answers and SDL's video starts on it. On failure `reason` says why, for the
// one-line notice of a headless fallback. From then on SDL opens windows on those displays only,
// and its video stays started until SDL_Quit.
bool DisplayAvailable(std::string& reason);

} // namespace engine::desktop
