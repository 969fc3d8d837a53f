/*
 * Rasterises a font's characters one by one into a single square picture and records where each
 * sits and how to place it. Create opens the face and reads its metrics once; Find answers from
 * the map or rasterises on first request; DecodeUtf8 turns text into the code points Find takes.
 * Glyphs are packed left to right in rows and are never evicted, so when space runs out new
 * characters are refused while those already placed stay usable.
 */
#include "engine/desktop/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine::desktop {
namespace {

constexpr int AtlasSize = 1024;

} // namespace

// Owns the FreeType handles. The face goes before the library, because closing the library
// destroys its faces as well and the handle would then dangle. The null checks let it clean up
// after Open stopped partway.
struct GlyphAtlas::Face {
    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;

    ~Face() {
        if (Handle != nullptr) {
            FT_Done_Face(Handle);
        }
        if (Library != nullptr) {
            FT_Done_FreeType(Library);
        }
    }
};

std::unique_ptr<GlyphAtlas> GlyphAtlas::Create(std::string bytes, int pixelSize, std::string& error) {
    // FreeType reads the face from the bytes in place, so they move into the atlas first.
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas(std::move(bytes)));
    return atlas->Open(pixelSize, error) ? std::move(atlas) : nullptr;
}

// _bytes is declared before _face, so it is filled first and destroyed last, outliving the face
// that reads from it.
GlyphAtlas::GlyphAtlas(std::string bytes) : _bytes(std::move(bytes)), _face(std::make_unique<Face>()) {}

bool GlyphAtlas::Open(int pixelSize, std::string& error) {
    if (FT_Init_FreeType(&_face->Library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    if (_bytes.empty() || FT_New_Memory_Face(_face->Library, reinterpret_cast<const FT_Byte*>(_bytes.data()),
                                             static_cast<FT_Long>(_bytes.size()), 0, &_face->Handle) != 0) {
        _face->Handle = nullptr;
        error = "not a font FreeType can read";
        return false;
    }
    _pixelSize = std::clamp(pixelSize, 1, 256);
    if (FT_Set_Pixel_Sizes(_face->Handle, 0, static_cast<FT_UInt>(_pixelSize)) != 0) {
        error = "the font has no size " + std::to_string(_pixelSize);
        return false;
    }
    const FT_Size_Metrics& metrics = _face->Handle->size->metrics;
    // FreeType gives these metrics in 64ths of a pixel: a height of 1216 is 19 pixels.
    _lineHeight = static_cast<float>(metrics.height) / 64.0f;
    _ascender = static_cast<float>(metrics.ascender) / 64.0f;
    _image = PngImage(AtlasSize, AtlasSize);
    // White everywhere, so only the alpha (coverage) shapes the text and the colour is the tint.
    for (std::size_t i = 0; i < _image.Pixels().size(); i += 4) {
        _image.Pixels()[i] = _image.Pixels()[i + 1] = _image.Pixels()[i + 2] = 255;
    }
    return true;
}

GlyphAtlas::~GlyphAtlas() = default;

const Glyph* GlyphAtlas::Find(char32_t character) {
    // Pointers to unordered_map elements survive rehashing, so a returned glyph stays valid as
    // others are added.
    if (const auto found = _glyphs.find(character); found != _glyphs.end()) {
        return &found->second;
    }
    if (_missing.contains(character)) {
        return nullptr;
    }
    const Glyph* made = Rasterise(character);
    if (made == nullptr) {
        // Remembers the refusal, whether the font lacks the character or there was no room, so
        // repeated text doesn't go back to FreeType.
        _missing.emplace(character, true);
    }
    return made;
}

const Glyph* GlyphAtlas::Rasterise(char32_t character) {
    FT_Face face = _face->Handle;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is the font's own missing-character glyph; it counts as not found instead of being
    // drawn.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        return nullptr;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // Starts a new row below the tallest glyph of this one when the width doesn't fit: at pen 1000
    // a glyph 21 wide needs 1025 with its gap, so it moves to x 4.
    if (_penX + width + Gap > AtlasSize) {
        _penX = Gap;
        _penY += _rowHeight + Gap;
        _rowHeight = 0;
    }
    if (_penY + height + Gap > AtlasSize) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which can differ from the width.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < width; ++x) {
            _image.At(_penX + x, _penY + y)[3] = row[x];
        }
    }
    const float size = static_cast<float>(AtlasSize);
    Glyph glyph;
    // The picture's row 0 is its top; texture v runs up from the bottom.
    glyph.U0 = static_cast<float>(_penX) / size;
    glyph.U1 = static_cast<float>(_penX + width) / size;
    // A glyph 20 high at pen y 4 spans v from 1 - 24/1024 to 1 - 4/1024, so V0 is its bottom edge.
    glyph.V0 = 1.0f - static_cast<float>(_penY + height) / size;
    glyph.V1 = 1.0f - static_cast<float>(_penY) / size;
    glyph.Left = static_cast<float>(face->glyph->bitmap_left);
    glyph.Top = static_cast<float>(face->glyph->bitmap_top);
    glyph.Width = static_cast<float>(width);
    glyph.Height = static_cast<float>(height);
    glyph.Advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    _penX += width + Gap;
    _rowHeight = std::max(_rowHeight, height);
    ++_version;
    return &_glyphs.emplace(character, glyph).first->second;
}

std::u32string GlyphAtlas::DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    DecodeUtf8(text, decoded);
    return decoded;
}

void GlyphAtlas::DecodeUtf8(std::string_view text, std::u32string& decoded) {
    decoded.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length: 0xC3 starts two bytes, 0xE2 three. A
        // stray continuation byte such as 0x82 gets 0 and is replaced, as is a lead whose sequence
        // would run past the end.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            decoded.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits, 0x1f for two bytes. For 0xC3 0xA9 that is 3,
        // then (3 << 6) | 0x29 gives U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7fu >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        decoded.push_back(valid ? code : U'\uFFFD');
        // After a broken sequence only the lead is skipped, so a good character behind it isn't
        // swallowed: 0xC3 followed by 'A' decodes to U+FFFD and then 'A'.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
}

} // namespace engine::desktop
