/*
 * Works out a text's size from its fields alone, without glyph metrics. LocalBounds multiplies the
 * line and character counts by the em size, then shifts the box by the anchor. Nothing is cached,
 * so a changed field takes effect on the next call.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int DefaultFontSize = 16;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. Skipping them counts "é",
// two bytes, once.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

} // namespace

void TextMesh::SetFont(std::shared_ptr<engine::Font> font) {
    Font = std::move(font);
    if (SharedMaterial() == nullptr && Font != nullptr) {
        SetSharedMaterial(Font->GetMaterial());
    }
}

// Covers a Font put straight into the public field, bypassing SetFont.
void TextMesh::OnCreate() {
    if (SharedMaterial() == nullptr && Font != nullptr) {
        SetSharedMaterial(Font->GetMaterial());
    }
}

float TextMesh::EmSize() const {
    const int size = FontSize > 0 ? FontSize : (Font != nullptr ? Font->Size() : DefaultFontSize);
    return CharacterSize * static_cast<float>(size) * 0.1f;
}

int TextMesh::LineCount() const {
    // A trailing newline opens another line: "a\n" counts two.
    return Text.empty() ? 0 : 1 + static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

int TextMesh::LongestLine() const {
    int longest = 0;
    int current = 0;
    for (const char c : Text) {
        if (c == '\n') {
            current = 0;
        } else if (!IsContinuationByte(c)) {
            longest = std::max(longest, ++current);
        }
    }
    return longest;
}

std::optional<engine::Bounds> TextMesh::LocalBounds() const {
    if (Text.empty()) {
        return std::nullopt;
    }
    const float em = EmSize();
    const float width = 0.5f * em * static_cast<float>(LongestLine());
    const float height = em * static_cast<float>(LineCount());
    // Relies on TextAnchor being declared row by row: MiddleRight is 5, so column 2 and row 1.
    const int anchor = static_cast<int>(Anchor);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    const float left = column == 0 ? 0 : (column == 1 ? -width / 2 : -width);
    const float top = row == 0 ? 0 : (row == 1 ? height / 2 : height);
    engine::Bounds bounds;
    bounds.SetMinMax({left, top - height, 0}, {left + width, top, 0});
    return bounds;
}

} // namespace engine
