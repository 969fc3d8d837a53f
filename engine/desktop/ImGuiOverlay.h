#pragma once

#include <SDL.h>

namespace engine::desktop {

// Draws the debug overlay's labels (DebugGui) over the frame with Dear ImGui. Only debug builds
// start it, as the overlay is a developer's tool.
class ImGuiOverlay {
public:
    ImGuiOverlay() = default;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;
    ~ImGuiOverlay();

    // True in debug builds.
    static bool Wanted();

    // False, with a notice, when ImGui cannot start on this window and context.
    bool Start(SDL_Window* window, SDL_GLContext context);
    bool Started() const { return _started; }
    void ProcessEvent(const SDL_Event& event);
    // After the scene is drawn and before the buffers swap.
    void Draw();

private:
    bool _started = false;
};

} // namespace engine::desktop
