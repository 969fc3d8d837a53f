#pragma once

#include "engine/math/Colour.h"
#include "engine/math/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DebugGuiAlign { UpperLeft, UpperRight };

struct DebugGuiLabel {
    Rect Area;
    std::string Text;
    Colour Tint;
    DebugGuiAlign Align = DebugGuiAlign::UpperLeft;
};

// Immediate-mode debug overlay, called from OnDebugGui. Calls are collected for the current
// frame (cleared as the next one begins); the desktop draws them, headless runs only keep them
// for inspection. Rectangles are in pixels from the top-left corner, y down, as on-screen text
// is laid out; only debug builds collect anything unless enabled explicitly.
class DebugGui {
public:
    static void Label(const Rect& area, std::string_view text, Colour tint = Colour::White,
                      DebugGuiAlign align = DebugGuiAlign::UpperLeft);
    static float ScreenWidth();

    static bool Enabled();
    static void SetEnabled(bool enabled);

    // This frame's labels, in call order.
    static const std::vector<DebugGuiLabel>& Labels();
    // The first label of this frame whose text contains the fragment, if any.
    static const DebugGuiLabel* Find(std::string_view fragment);
    static void BeginFrame();
};

} // namespace engine
