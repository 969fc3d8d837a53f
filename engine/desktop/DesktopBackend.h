#pragma once

#include "engine/desktop/DesktopWindow.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::desktop {

class GlRenderer;
class ImGuiOverlay;
class SdlAudioDevice;
class SdlInputBackend;

struct DesktopOptions {
    WindowSettings Window;
};

// The desktop systems added to an engine: the window (first, so its events come before
// everything else), the renderer (after culling), the mouse, keyboard and joypads, the sound
// device, the native dialogue and page opener, and in debug builds the ImGui overlay.
class DesktopBackend {
public:
    DesktopBackend();
    // Closes the window and the sound device and shuts SDL down: destroy it after
    // Engine::Shutdown, so the engine has let go of everything here.
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Call before Engine::Init, so that the first scene's sounds already reach the mixer.
    void StartSound();
    // Call after Engine::Init. False, with a notice, when there is no display or no window can
    // be made: the engine then stays headless.
    bool Install(Engine& engine, const DesktopOptions& options);

    DesktopWindow* Window() const { return _window.get(); }
    GlRenderer* Renderer() const { return _renderer.get(); }
    // The mouse, keyboard and joypads, for a program that layers other input over them.
    std::shared_ptr<SdlInputBackend> Input() const { return _input; }

private:
    void ConnectInput(Engine& engine);
    void StartOverlay();

    std::unique_ptr<SdlAudioDevice> _sound;
    std::shared_ptr<DesktopWindow> _window;
    std::shared_ptr<GlRenderer> _renderer;
    std::shared_ptr<SdlInputBackend> _input;
    std::unique_ptr<ImGuiOverlay> _overlay;
};

} // namespace engine::desktop
