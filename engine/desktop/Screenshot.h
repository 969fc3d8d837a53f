#pragma once

#include "engine/desktop/PngImage.h"

#include <string>

namespace engine::desktop {

// The picture drawn so far into the back buffer, before it is shown.
class Screenshot {
public:
    static PngImage Capture(int width, int height);
    // Logs an error and returns false when the file cannot be written.
    static bool Save(const std::string& path, int width, int height);
};

} // namespace engine::desktop
