/*
 * Finds the scale at which a text keeps within its box and leaves the broken lines in the caller's
 * string. The text is laid out at full size first; if it may shrink and does not fit, unwrapped
 * text gets its scale from one division and wrapped text is laid out again at smaller and smaller
 * scales. Each layout overwrites the lines, so they match the scale returned.
 */
#include "engine/text/FitText.h"

#include "engine/text/WrapLines.h"

#include <algorithm>

namespace engine {
namespace {

FittedText Measure(const std::u32string& lines, float scale, float lineHeight, const std::function<float(char32_t)>& advance) {
    FittedText fitted{scale, 0, 0};
    float line = 0;
    // Starts at one, so an empty text is still one line high.
    int count = 1;
    for (const char32_t character : lines) {
        if (character == U'\n') {
            ++count;
            line = 0;
            continue;
        }
        line += advance(character) * scale;
        fitted.Width = std::max(fitted.Width, line);
    }
    fitted.Height = static_cast<float>(count) * lineHeight * scale;
    return fitted;
}

FittedText LayOut(std::u32string_view text, const TextBox& box, float scale, float lineHeight,
                  const std::function<float(char32_t)>& advance, std::u32string& lines) {
    // Starts again from the original text, so breaks made at an earlier scale do not linger.
    lines.assign(text);
    if (box.Wrap && box.Width > 0) {
        // The advances are scaled, not the box, so widths compare directly with box.Width.
        WrapLines(lines, box.Width, [&advance, scale](char32_t character) { return advance(character) * scale; });
    }
    return Measure(lines, scale, lineHeight, advance);
}

bool Fits(const FittedText& fitted, const TextBox& box) {
    // A hair of slack for the float sums of the advances.
    constexpr float slack = 0.01f;
    return fitted.Width <= box.Width + slack && (!box.Wrap || fitted.Height <= box.Height + slack);
}

} // namespace

FittedText FitText(std::u32string_view text, const TextBox& box, float lineHeight,
                   const std::function<float(char32_t)>& advance, std::u32string& lines) {
    FittedText fitted = LayOut(text, box, 1, lineHeight, advance, lines);
    // The width check also keeps the division below from dividing by zero.
    if (!box.Shrink || Fits(fitted, box) || fitted.Width <= 0) {
        return fitted;
    }
    if (!box.Wrap) {
        // One set of lines at every scale: the width alone decides.
        const float scale = std::max(box.Width / fitted.Width, MinimumTextScale);
        return Measure(lines, scale, lineHeight, advance);
    }
    // Wrapped text breaks anew at each scale, so the scale steps down until it fits.
    constexpr float step = 0.05f;
    // Tries 0.95, 0.9 and so on. Each scale is computed from the step count, so rounding errors do
    // not add up.
    for (int steps = 1; 1 - step * static_cast<float>(steps) > MinimumTextScale; ++steps) {
        fitted = LayOut(text, box, 1 - step * static_cast<float>(steps), lineHeight, advance, lines);
        if (Fits(fitted, box)) {
            return fitted;
        }
    }
    // The minimum is returned whether or not the text fits at it.
    return LayOut(text, box, MinimumTextScale, lineHeight, advance, lines);
}

} // namespace engine
