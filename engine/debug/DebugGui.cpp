/*
 * Keeps the overlay's labels and on/off switch in one function-local state that the calls share.
 * Label appends only while enabled, and Labels and Find read the list. BeginFrame empties it
 * without touching the switch.
 */
#include "engine/debug/DebugGui.h"

#include "engine/core/Application.h"
#include "engine/core/BuildKind.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

struct GuiState {
    std::vector<DebugGuiLabel> Labels;
    bool Enabled = DebugBuild;
};

GuiState& State() {
    static GuiState state;
    // Registered on first use; the reset also returns Enabled to DebugBuild, undoing SetEnabled.
    static StaticResetFunction reset([] { state = GuiState{}; });
    return state;
}

} // namespace

void DebugGui::Label(const Rect& area, std::string_view text, Colour tint, DebugGuiAlign align) {
    GuiState& state = State();
    if (state.Enabled) {
        state.Labels.push_back(DebugGuiLabel{area, std::string(text), tint, align});
    }
}

float DebugGui::ScreenWidth() { return static_cast<float>(Application::ScreenWidth()); }

bool DebugGui::Enabled() { return State().Enabled; }

void DebugGui::SetEnabled(bool enabled) { State().Enabled = enabled; }

const std::vector<DebugGuiLabel>& DebugGui::Labels() { return State().Labels; }

const DebugGuiLabel* DebugGui::Find(std::string_view fragment) {
    for (const DebugGuiLabel& label : State().Labels) {
        if (label.Text.find(fragment) != std::string::npos) {
            // Points into the vector, so a later Label or BeginFrame can leave it dangling.
            return &label;
        }
    }
    return nullptr;
}

void DebugGui::BeginFrame() { State().Labels.clear(); }

} // namespace engine
