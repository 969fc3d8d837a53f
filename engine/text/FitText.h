#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A label's box and how its text may keep within it.
struct TextBox {
    float Width = 0;
    float Height = 0;
    bool Wrap = false;   // break lines at spaces to keep within the width
    bool Shrink = false; // draw smaller, down to MinimumScale, rather than run past the box
};

struct FittedText {
    float Scale = 1;
    float Width = 0; // the widest line at that scale
    float Height = 0; // every line at that scale
};

// The smallest a shrinking text is drawn, against its own size: below it, text stops reading as
// the game's lettering.
inline constexpr float MinimumTextScale = 0.6f;

// Lays `text` out for `box` with the font's unscaled `lineHeight` and `advance`: `lines` comes back
// with the line breaks it is drawn with, and the result is the scale it is drawn at. A box that
// shrinks takes the largest scale at which the widest line keeps within the width and, when it
// wraps, the lines within the height; a text that fits nowhere takes MinimumTextScale. `lines`
// is scratch that keeps its capacity from one text to the next.
FittedText FitText(std::u32string_view text, const TextBox& box, float lineHeight,
                   const std::function<float(char32_t)>& advance, std::u32string& lines);

} // namespace engine
