/*
 * Checks how a GlyphAtlas turns font bytes into drawn glyphs, what it refuses, and how it decodes
 * UTF-8. The bundled font is read whole into a string and handed to Create, which returns null
 * when the bytes are unusable. Find returns a pointer to a glyph or null, and Version tells a
 * fresh drawing from a reused one. CoveredPixels follows a glyph's texture coordinates back into
 * the atlas image to prove that something was drawn there.
 */
#include "engine/desktop/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine::desktop {
namespace {

std::string BundledFont() {
    std::ifstream in(SQUELBO_ASSETS_DIR "/Fonts/DejaVuSans-Bold.ttf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Coverage inside the glyph's rectangle of the atlas.
int CoveredPixels(const GlyphAtlas& atlas, const Glyph& glyph) {
    const int size = atlas.Image().Width();
    // Adding 0.5 before the cast rounds to the nearest pixel, so a product of 11.9999 gives column
    // 12, not 11. Width serves as the size for both axes, which relies on a square atlas.
    const int x0 = static_cast<int>(glyph.U0 * static_cast<float>(size) + 0.5f);
    // V counts up from the bottom while rows count down from the top: with a size of 256, a V1 of
    // 0.75 starts at row 64.
    const int y0 = static_cast<int>((1.0f - glyph.V1) * static_cast<float>(size) + 0.5f);
    int covered = 0;
    for (int y = y0; y < y0 + static_cast<int>(glyph.Height); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(glyph.Width); ++x) {
            covered += atlas.Image().At(x, y)[3] > 128 ? 1 : 0;
        }
    }
    return covered;
}

TEST(GlyphAtlasTest, RasterisesAccentedAndCyrillicLettersFromTheBundledFont) {
    std::string error;
    std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Create(BundledFont(), 32, error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_GT(atlas->LineHeight(), 32 * 0.9f);
    const std::u32string text = GlyphAtlas::DecodeUtf8("ÉЖ");
    ASSERT_EQ(text, U"ÉЖ");
    // Read before the first Find, so that a rise can be put down to drawing these glyphs.
    const std::uint64_t before = atlas->Version();
    const Glyph* accented = atlas->Find(text[0]);
    const Glyph* cyrillic = atlas->Find(text[1]);
    ASSERT_NE(accented, nullptr);
    ASSERT_NE(cyrillic, nullptr);
    EXPECT_GT(atlas->Version(), before);
    // The accent lifts É above a plain E's cap height.
    const Glyph* plain = atlas->Find(U'E');
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(accented->Top, plain->Top);
    EXPECT_GT(cyrillic->Width, plain->Width); // Ж is a wide letter
    for (const Glyph* glyph : {accented, cyrillic, plain}) {
        EXPECT_GT(glyph->Advance, 0);
        EXPECT_GT(CoveredPixels(*atlas, *glyph), 20);
    }
    // Asking again reuses the glyph without drawing it again.
    const std::uint64_t settled = atlas->Version();
    EXPECT_EQ(atlas->Find(text[0]), accented);
    EXPECT_EQ(atlas->Version(), settled);
}

TEST(GlyphAtlasTest, CharactersTheFontLacksAndBadFontsAreRefused) {
    std::string error;
    std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Create(BundledFont(), 16, error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->Find(U'\U0001F9FF'), nullptr); // not in DejaVu Sans
    EXPECT_EQ(GlyphAtlas::Create("not a font", 16, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(GlyphAtlas::Create("", 16, error), nullptr);
}

TEST(GlyphAtlasTest, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(GlyphAtlas::DecodeUtf8("aé€😀"), U"aé€😀");
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    EXPECT_EQ(GlyphAtlas::DecodeUtf8("a\xff" "b"), U"a\uFFFDb");
    EXPECT_EQ(GlyphAtlas::DecodeUtf8("\xc3"), U"\uFFFD");       // cut short
    EXPECT_EQ(GlyphAtlas::DecodeUtf8("\xc3(x"), U"\uFFFD(x");   // bad continuation
}

} // namespace
} // namespace engine::desktop
