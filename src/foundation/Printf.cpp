/*
 * Collects debug text and timed messages in one shared state and draws both as an overlay. Printed
 * text builds up until a GUI pass has drawn it; that pass only raises a clear request, and the
 * next print or frame, whichever comes first, empties the text. Messages take a free slot, count
 * down each frame and are drawn while they have time left.
 */
#include "foundation/Printf.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"

namespace squelbo {
namespace {

struct OverlayState {
    std::string Text;
    bool ClearRequested = false;
    std::array<Printf::Slot, Printf::SlotCount> Slots;
};

OverlayState state;
engine::StaticResetFunction resetState([] { state = OverlayState{}; });

// The black copy, one pixel right and down, goes first so that the white text lies over it.
void DrawShadowed(const engine::Rect& area, std::string_view text, engine::DebugGuiAlign align) {
    engine::DebugGui::Label(engine::Rect(area.x + 1, area.y + 1, area.width, area.height), text, engine::Colour::Black,
                            align);
    engine::DebugGui::Label(area, text, engine::Colour::White, align);
}

} // namespace

void Printf::Print(std::string_view text) {
    if (state.ClearRequested) {
        state.Text.clear();
        state.ClearRequested = false;
    }
    state.Text += text;
}

void Printf::PostMessage(std::string_view text) {
    for (Slot& slot : state.Slots) {
        if (slot.TimeLeft <= 0.0f) {
            slot.Text = std::string(text);
            slot.TimeLeft = MessageSeconds;
            return;
        }
    }
}

const std::string& Printf::Text() { return state.Text; }

const std::array<Printf::Slot, Printf::SlotCount>& Printf::Slots() { return state.Slots; }

void Printf::OnStart() {
    engine::LogError("DEBUG CLASS ONLY");
    state.Text.clear();
}

void Printf::OnFrame() {
    if (state.ClearRequested) {
        state.Text.clear();
        state.ClearRequested = false;
    }
    const float delta = engine::Time::DeltaTime();
    // Taken before the countdown, so the shift below runs only in the frame where slot 0 runs out,
    // not while it sits empty.
    const bool firstWasLive = state.Slots[0].TimeLeft > 0.0f;
    for (Slot& slot : state.Slots) {
        if (slot.TimeLeft > 0.0f) {
            slot.TimeLeft -= delta;
        }
    }
    // The oldest message expiring moves the others up a line.
    if (firstWasLive && state.Slots[0].TimeLeft <= 0.0f) {
        for (int i = 1; i < SlotCount; ++i) {
            state.Slots[i - 1] = state.Slots[i];
        }
        // The shift copies, so without this reset the last message would stand in two slots.
        state.Slots[SlotCount - 1] = Slot{};
    }
}

void Printf::OnDebugGui() {
    DrawShadowed(engine::Rect(32, 72, 320, 480), state.Text, engine::DebugGuiAlign::UpperLeft);
    state.ClearRequested = true;
    const float width = engine::DebugGui::ScreenWidth() - 64.0f;
    for (int i = 0; i < SlotCount; ++i) {
        const Slot& slot = state.Slots[i];
        if (slot.TimeLeft > 0.0f) {
            // Lines are 20 units apart: slot 0 at y 8, slot 1 at 28, slot 4 at 88.
            DrawShadowed(engine::Rect(32, 20.0f * i + 8, width, 64), slot.Text, engine::DebugGuiAlign::UpperRight);
        }
    }
}

} // namespace squelbo
