/*
 * Owns the SDL window, its GL context and one start of SDL's video, and turns SDL's events into
 * engine calls. Open takes the three in order and gives back what it already has when a later one
 * fails; the destructor releases them in reverse. OnPlatformEvents drains the queue into Handle,
 * which settles quit and focus itself and passes the rest to the handler set from outside.
 * Application hears the screen size once on opening and again when the size or the display
 * changes.
 */
#include "engine/desktop/DesktopWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine::desktop {
namespace {

// Density of the window's display; 0 when SDL cannot tell (the game then assumes 72).
float DisplayDpi(SDL_Window* window) {
    // Negative when SDL cannot match the window to a display, which must not be used as an index.
    // The density read below is the diagonal one.
    const int display = SDL_GetWindowDisplayIndex(window);
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
        return 0;
    }
    return dpi;
}

} // namespace

std::shared_ptr<DesktopWindow> DesktopWindow::Open(Engine& engine, const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("Window: SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes while it makes the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.Width, settings.Height, flags);
    if (window == nullptr) {
        LogError(std::string("Window: couldn't be created: ") + SDL_GetError());
        // SDL counts the starts of a subsystem: this gives back the one made above, and video
        // started earlier elsewhere stays up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        LogError(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The engine paces frames itself; waiting for vertical sync as well would halve the rate.
    SDL_GL_SetSwapInterval(0);
    std::shared_ptr<DesktopWindow> made(new DesktopWindow(engine, window, context));
    made->UpdateScreen();
    return made;
}

DesktopWindow::DesktopWindow(Engine& engine, SDL_Window* window, void* context)
    : _engine(engine), _window(window), _context(context) {}

DesktopWindow::~DesktopWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::OnPlatformEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

void DesktopWindow::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Application::Quit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreen();
            break; // the input also needs the new size

        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Only a change is passed on, so two losses in a row pause once. As _focused starts
            // true, a first gain does nothing. Focus events end here and do not reach the handler.
            if (focused != _focused) {
                _focused = focused;
                _engine.NotifyAppPause(!focused);
            }
            return;
        }
        default: break;
        }
    }
    if (_handler) {
        _handler(event);
    }
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(_window); }

void DesktopWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

int DesktopWindow::DrawableWidth() const {
    int width = 0;
    // In pixels, unlike WindowSize: on a display scaled by 2, a window 800 points wide can have a
    // drawable 1600 wide.
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int DesktopWindow::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

void DesktopWindow::UpdateScreen() { Application::SetScreen(DrawableWidth(), DrawableHeight(), DisplayDpi(_window)); }

} // namespace engine::desktop
