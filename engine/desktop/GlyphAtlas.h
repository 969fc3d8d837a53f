#pragma once

#include "engine/desktop/PngImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::desktop {

// One rasterised glyph: where it sits in the atlas (texture coordinates, v up) and how to place
// it, in pixels from the pen position on the baseline (y up).
struct Glyph {
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
    float Left = 0;   // from the pen to the bitmap's left edge
    float Top = 0;    // from the baseline up to the bitmap's top edge
    float Width = 0;
    float Height = 0;
    float Advance = 0;
};

// A font at one pixel size, rasterised by FreeType into a white picture whose alpha is the
// glyph coverage. Glyphs are added as text asks for them; Version() moves when the picture
// changes, so the GL copy is refreshed.
class GlyphAtlas {
public:
    // Null, with the reason in `error`, when FreeType cannot read the font bytes.
    static std::unique_ptr<GlyphAtlas> Create(std::string bytes, int pixelSize, std::string& error);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null when the font has no such character or the atlas is full.
    const Glyph* Find(char32_t character);
    float LineHeight() const { return _lineHeight; }
    float Ascender() const { return _ascender; }
    int PixelSize() const { return _pixelSize; }
    const PngImage& Image() const { return _image; }
    std::uint64_t Version() const { return _version; }

    // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    // The same into a kept string, which keeps its capacity from one text to the next.
    static void DecodeUtf8(std::string_view text, std::u32string& decoded);

private:
    struct Face;
    explicit GlyphAtlas(std::string bytes);
    bool Open(int pixelSize, std::string& error);
    const Glyph* Rasterise(char32_t character);

    std::string _bytes; // FreeType reads the face from them for as long as it lives
    std::unique_ptr<Face> _face;
    int _pixelSize = 0;
    float _lineHeight = 0;
    float _ascender = 0;
    PngImage _image;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<char32_t, bool> _missing;
    // Glyphs sit this far apart and from the edges, so that text drawn from the atlas's mipmaps,
    // down to a quarter of its size, does not take in the next glyph.
    static constexpr int Gap = 4;
    int _penX = Gap, _penY = Gap, _rowHeight = 0; // shelf packing
    std::uint64_t _version = 1;
};

} // namespace engine::desktop
