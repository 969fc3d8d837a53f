/*
 * Checks PngImage by writing a small picture to a temporary file and reading it back, by flipping
 * rows in memory, and by feeding it missing, malformed and cut-off input. Reading and decoding
 * return an optional that is empty on failure, with the reason left in an error string passed by
 * the caller. The bundled title picture serves as a real file to decode.
 */
#include "engine/desktop/PngImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace engine::desktop {
namespace {

// The process id keeps test runs going on at the same time from sharing a file.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("squelbo-png-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST(PngImageTest, WritesAndReadsBackEveryChannel) {
    PngImage image(3, 2);
    // One pixel has alpha 0 but blue 255, so losing colour under full transparency would fail the
    // comparison.
    const std::uint8_t colours[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                                        {10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4}};
    for (int i = 0; i < 6; ++i) {
        // Index 4 lands at column 1, row 1.
        std::copy(colours[i], colours[i] + 4, image.At(i % 3, i / 3));
    }
    const std::string path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(image.WriteFile(path, error)) << error;
    const std::optional<PngImage> read = PngImage::ReadFile(path, error);
    // Removed before the assertions, since a failing ASSERT would return early and leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->Width(), 3);
    ASSERT_EQ(read->Height(), 2);
    EXPECT_EQ(read->Pixels(), image.Pixels());
}

TEST(PngImageTest, FlipRowsSwapsTopAndBottom) {
    PngImage image(1, 3);
    for (int y = 0; y < 3; ++y) {
        image.At(0, y)[0] = static_cast<std::uint8_t>(y);
    }
    image.FlipRows();
    EXPECT_EQ(image.At(0, 0)[0], 2);
    EXPECT_EQ(image.At(0, 1)[0], 1);
    EXPECT_EQ(image.At(0, 2)[0], 0);
}

TEST(PngImageTest, BadInputGivesAnErrorNotAPicture) {
    std::string error;
    EXPECT_FALSE(PngImage::ReadFile(TempPath("missing.png"), error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check cannot pass on the previous message.
    error.clear();
    EXPECT_FALSE(PngImage::Decode("not a png at all", error));
    EXPECT_FALSE(error.empty());
    // A valid signature with the rest cut off.
    EXPECT_FALSE(PngImage::Decode(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), error));
    EXPECT_FALSE(PngImage().WriteFile(TempPath("empty.png"), error));
}

TEST(PngImageTest, DecodesTheBundledSplashPicture) {
    std::string error;
    const std::optional<PngImage> image = PngImage::ReadFile(SQUELBO_ASSETS_DIR "/Splash/Title.png", error);
    ASSERT_TRUE(image) << error;
    EXPECT_GT(image->Width(), 0);
    EXPECT_EQ(image->Pixels().size(), static_cast<std::size_t>(image->Width() * image->Height() * 4));
}

} // namespace
} // namespace engine::desktop
