/*
 * Runs Dear ImGui to draw the debug labels. Start creates the context, then the SDL and OpenGL
 * backends; ProcessEvent passes input on, and Draw builds and renders one complete ImGui frame.
 * Until Start has succeeded, the other calls and the destructor do nothing. After that, the GL
 * context must outlive this object, as shutting down frees GL objects.
 */
#include "engine/desktop/ImGuiOverlay.h"

#include "engine/core/BuildKind.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace engine::desktop {
namespace {

ImU32 ToImColour(const Colour& colour) { return ImGui::ColorConvertFloat4ToU32({colour.r, colour.g, colour.b, colour.a}); }

void DrawLabel(ImDrawList& list, const DebugGuiLabel& label) {
    const ImVec2 size = ImGui::CalcTextSize(label.Text.c_str());
    float x = label.Area.x;
    // Right-aligned text ends at the area's right edge: with x 100, width 200 and text 60 wide it
    // starts at 240. Other alignments start at the left edge.
    if (label.Align == DebugGuiAlign::UpperRight) {
        x = label.Area.x + label.Area.width - size.x;
    }
    list.AddText({x, label.Area.y}, ToImColour(label.Tint), label.Text.c_str());
}

} // namespace

ImGuiOverlay::~ImGuiOverlay() {
    if (!_started) {
        return;
    }
    // The backends keep their state in the ImGui context, so it is destroyed last.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiOverlay::Wanted() { return DebugBuild; }

bool ImGuiOverlay::Start(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The overlay keeps no layout between runs.
    ImGui::GetIO().IniFilename = nullptr;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        LogWarning("The debug overlay cannot start on this window");
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        LogWarning("The debug overlay cannot start its OpenGL drawing");
        // Undoes the steps that worked, since the destructor skips its cleanup while _started is
        // false.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    _started = true;
    return true;
}

void ImGuiOverlay::ProcessEvent(const SDL_Event& event) {
    if (_started) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
}

void ImGuiOverlay::Draw() {
    if (!_started) {
        return;
    }
    // The backends go first: the SDL one sets the display size and time step that ImGui::NewFrame
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    for (const DebugGuiLabel& label : DebugGui::Labels()) {
        DrawLabel(list, label);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine::desktop
