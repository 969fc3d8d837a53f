#pragma once

#include <string>

namespace engine::desktop {

// Whether a window can be opened here: a display server answers and SDL's video starts. On
// failure `reason` says why, for the one-line notice of a headless fallback.
bool DisplayAvailable(std::string& reason);

} // namespace engine::desktop
