#include "engine/text/WrapLines.h"

namespace engine {

void WrapLines(std::u32string& text, float maxWidth, const std::function<float(char32_t)>& advance) {
    float width = 0;
    std::size_t lastSpace = std::u32string::npos;
    float widthThroughSpace = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t character = text[i];
        if (character == U'\n') {
            width = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        width += advance(character);
        if (character == U' ') {
            lastSpace = i;
            widthThroughSpace = width;
            continue;
        }
        if (width > maxWidth && lastSpace != std::u32string::npos) {
            text[lastSpace] = U'\n';
            width -= widthThroughSpace;
            lastSpace = std::u32string::npos;
        }
    }
}

} // namespace engine
