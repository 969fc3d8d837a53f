#define GL_GLEXT_PROTOTYPES
#include "engine/desktop/Screenshot.h"

#include "engine/core/Log.h"

#include <GL/glcorearb.h>

namespace engine::desktop {

PngImage Screenshot::Capture(int width, int height) {
    PngImage image(width, height);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    image.FlipRows(); // GL's row 0 is the bottom one
    // The window has no use for alpha; keep the file opaque like the screen.
    for (std::size_t i = 3; i < image.Pixels().size(); i += 4) {
        image.Pixels()[i] = 255;
    }
    return image;
}

bool Screenshot::Save(const std::string& path, int width, int height) {
    std::string error;
    if (!Capture(width, height).WriteFile(path, error)) {
        LogError("Screenshot '" + path + "' couldn't be written: " + error);
        return false;
    }
    LogInfo("Screenshot written to " + path);
    return true;
}

} // namespace engine::desktop
