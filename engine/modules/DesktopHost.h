#pragma once

#include "engine/modules/WindowSettings.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class InputBackend;

// What a program asks of the desktop backend (window, drawing, sound device, input, message
// boxes), behind virtual calls so that the program can open the backend as a module and link none
// of its libraries.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;

    // Whether a display answers; on failure `reason` says why.
    virtual bool DisplayAvailable(std::string& reason) = 0;
    // Before Engine::Init, so that the first scene's sounds already reach the mixer.
    virtual void StartSound() = 0;
    // Points the page opener and the native dialogue at the desktop.
    virtual void InstallServices() = 0;
    // After Engine::Init. False, with a notice, when no window can be made.
    virtual bool Install(Engine& engine, const WindowSettings& window) = 0;
    virtual std::shared_ptr<InputBackend> Input() const = 0;
    virtual void SetDrawOnlyCaptures(bool on) = 0;
    virtual void CaptureNextFrame(std::string path) = 0;
    virtual bool CaptureFailed() const = 0;
};

} // namespace engine
