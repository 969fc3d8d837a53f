/*
 * Builds the SDL and OpenGL side of a running engine and takes it down again. Install checks for a
 * display, opens the window, gives the engine a culling system, the window and a renderer, then
 * connects input, services and the overlay. SDL events come in through the window's handler, which
 * shows them to the overlay and then to the input.
 */
#include "engine/desktop/DesktopBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopDisplay.h"
#include "engine/desktop/DesktopServices.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/ImGuiOverlay.h"
#include "engine/desktop/SdlAudioDevice.h"
#include "engine/desktop/SdlInputBackend.h"
#include "engine/render/CullingSystem.h"

#include <SDL.h>

namespace engine::desktop {

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
    // The renderer's and the overlay's GL objects go while the window's context still exists.
    _overlay.reset();
    _renderer.reset();
    _window.reset();
    _sound.reset();
    // Last, because the window and the sound device are closed through SDL.
    SDL_Quit();
}

void DesktopBackend::StartSound() { _sound = SdlAudioDevice::Install(); }

bool DesktopBackend::Install(Engine& engine, const DesktopOptions& options) {
    std::string reason;
    if (!DisplayAvailable(reason)) {
        LogInfo("No window: " + reason + "; running headless");
        return false;
    }
    _window = DesktopWindow::Open(engine, options.Window);
    if (_window == nullptr) {
        LogInfo("No window could be opened; running headless");
        return false;
    }
    // A culling system of our own replaces the engine's in its place, so the renderer can read
    // the passes it plans.
    auto culling = std::make_shared<CullingSystem>();
    engine.AddSystem(culling);
    // The renderer makes GL calls as it is built, so the window's context has to be current by
    // now.
    _renderer = std::make_shared<GlRenderer>(_window, culling);
    engine.AddSystem(_window);
    engine.AddSystem(_renderer);
    ConnectInput(engine);
    InstallDesktopServices();
    StartOverlay();
    return true;
}

void DesktopBackend::ConnectInput(Engine& engine) {
    _input = SdlInputBackend::Attach(engine);
    int width = 0;
    int height = 0;
    _window->WindowSize(width, height);
    // The handler below hears only of later changes, so the present size is passed on by hand.
    _input->SetWindowSize(width, height);
    _window->SetEventHandler([this](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            _input->SetWindowSize(event.window.data1, event.window.data2);
        }
        // Tested at each event: the overlay is created after this handler is set, and may not be
        // created at all.
        if (_overlay != nullptr) {
            _overlay->ProcessEvent(event);
        }
        _input->Handle(event);
    });
}

void DesktopBackend::StartOverlay() {
    if (!ImGuiOverlay::Wanted()) {
        return;
    }
    _overlay = std::make_unique<ImGuiOverlay>();
    if (!_overlay->Start(_window->SdlWindow(), _window->GlContext())) {
        // Back to null, so the event handler skips it and no draw callback is set.
        _overlay.reset();
        return;
    }
    _renderer->SetOverlay([this] { _overlay->Draw(); });
}

} // namespace engine::desktop
