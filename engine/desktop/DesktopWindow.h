#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/modules/WindowSettings.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::desktop {

// The SDL window and its OpenGL 3.3 core context. Each frame it pumps SDL's events: resizes
// reach the screen size, closing asks to quit, focus changes pause and resume the app, and
// every other event goes to the registered handler (input).
class DesktopWindow : public EngineSystem {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Null (with the reason logged) when the window or its context cannot be made.
    static std::shared_ptr<DesktopWindow> Open(Engine& engine, const WindowSettings& settings);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void SetEventHandler(EventHandler handler) { _handler = std::move(handler); }
    void OnPlatformEvents() override;
    // Shows the back buffer.
    void Present();
    int DrawableWidth() const;
    int DrawableHeight() const;
    SDL_Window* SdlWindow() const { return _window; }
    void* GlContext() const { return _context; }
    // In window points, the unit of SDL's mouse and touch events.
    void WindowSize(int& width, int& height) const;

    // One event, as the pump sees it; public so tests can feed synthetic events.
    void Handle(const SDL_Event& event);

private:
    DesktopWindow(Engine& engine, SDL_Window* window, void* context);
    void UpdateScreen();

    Engine& _engine;
    SDL_Window* _window;
    void* _context;
    EventHandler _handler;
    bool _focused = true;
};

} // namespace engine::desktop
