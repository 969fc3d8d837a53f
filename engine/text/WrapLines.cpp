#include "engine/text/WrapLines.h"

#include <string_view>

namespace engine {
namespace {

// French sets a space inside its guillemets and before its high punctuation; a line must not
// begin with the mark nor end with the opening guillemet.
bool SpaceBindsToItsNeighbour(const std::u32string& text, std::size_t space) {
    constexpr std::u32string_view closing = U"!?:;»";
    const bool beforeMark = space + 1 < text.size() && closing.find(text[space + 1]) != std::u32string_view::npos;
    const bool afterGuillemet = space > 0 && text[space - 1] == U'«';
    return beforeMark || afterGuillemet;
}

} // namespace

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
        if (character == U' ' && !SpaceBindsToItsNeighbour(text, i)) {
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
