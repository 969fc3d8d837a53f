/*
 * Tests reading an image's size from the first bytes of a PNG, and loading textures with the
 * sampling settings kept in a JSON file beside them. Header builds just enough of a PNG for the
 * size to be read.
 */
#include "engine/render/Texture.h"

#include "RenderFixture.h"
#include "engine/content/ContentStore.h"

#include <string>

namespace engine::test {
namespace {

class TextureTest : public RenderFixture {};

// Gives 24 bytes: signature, chunk length, chunk name, width and height. The lengths passed to
// std::string matter, as the chunk length starts with zero bytes that would otherwise end the text
// at once.
std::string Header(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR") {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + chunk;
    for (const std::uint32_t value : {width, height}) {
        // Highest byte first, as PNG stores numbers: 0x0102 becomes 00 01 02 after another 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    return bytes;
}

TEST_F(TextureTest, ReadsTheSizeFromThePngHeader) {
    const auto size = Texture::ReadPngSize(Header(0x0102, 0x030405));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Width, 0x0102);
    EXPECT_EQ(size->Height, 0x030405);

    std::string wrongSignature = Header(4, 4);
    wrongSignature[1] = 'J';
    // In order: one byte short, a wrong signature, a wrong first chunk, no width, a height too
    // large for a signed 32-bit number, and nothing at all.
    for (const std::string& bad : {Header(4, 4).substr(0, 23), wrongSignature, Header(4, 4, "IDAT"), Header(0, 4),
                                   Header(4, 0x80000000u), std::string()}) {
        EXPECT_FALSE(Texture::ReadPngSize(bad)) << bad.size();
    }
}

TEST_F(TextureTest, LoadsPngsWithTheirSamplingSettings) {
    const auto stripe = ContentStore::Instance().Load<Texture>("Textures/Stripe");
    ASSERT_NE(stripe, nullptr);
    EXPECT_EQ(stripe->Name(), "Stripe");
    EXPECT_EQ(stripe->Width(), 64);
    EXPECT_EQ(stripe->Height(), 16);
    EXPECT_EQ(stripe->WrapMode(), TextureWrap::Clamp);
    EXPECT_EQ(stripe->Filter(), TextureFilter::Point);
    _log.ExpectNoErrors();

    const auto snow = ContentStore::Instance().Load<Texture>("Textures/Snow");
    ASSERT_NE(snow, nullptr);
    // An unknown wrap costs the setting, not the texture.
    EXPECT_EQ(snow->WrapMode(), TextureWrap::Repeat);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Textures/Snow.tex.json: unknown wrap 'Sideways'"));

    EXPECT_EQ(ContentStore::Instance().Load<Texture>("Textures/Broken"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Textures/Broken.png: not a PNG image"));
}

} // namespace
} // namespace engine::test
