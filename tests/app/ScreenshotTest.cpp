#include "app/CommandLine.h"
#include "engine/desktop/PngImage.h"

#include "RunCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace squelbo {
namespace {

using engine::desktop::PngImage;
using test::RunCommand;

bool XvfbAvailable() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }


struct Probe {
    const char* What;
    int X; // pixels from the left
    int Y; // pixels from the top, as the file stores rows
    std::array<int, 3> Rgb;
    int Tolerance = 6;
};

TEST(ScreenshotTest, ShowcaseSceneDrawsEachKindOfThingWhereExpected) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("squelbo-shot-" + std::to_string(::getpid()) + ".png");
    // Mesa's software renderer, so the picture does not depend on a GPU. D-Bus and the GL
    // driver keep a few allocations until exit, which the leak checker would report.
    // The display search starts at a number of this process's own, so parallel tests rarely race.
    const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
                                std::to_string(100 + ::getpid() % 20000) + " -s '-screen 0 1280x720x24' " +
                                std::string(SQUELBO_BINARY) + " --scene Showcase --frames 10 --window 320x240 --screenshot " +
                                out.string();
    const auto [status, output] = RunCommand(command);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("[Error]"), std::string::npos) << output;
    std::string error;
    const std::optional<PngImage> image = PngImage::ReadFile(out.string(), error);
    std::filesystem::remove(out);
    ASSERT_TRUE(image) << error << "\n" << output;
    ASSERT_EQ(image->Width(), 320);
    ASSERT_EQ(image->Height(), 240);

    const std::array<Probe, 9> probes{{
        {"background", 160, 200, {51, 51, 51}},
        {"textured billboard turned to the camera", 56, 95, {0, 255, 0}},
        {"HSV box, green shifted by 120 degrees", 160, 95, {0, 0, 255}},
        // Shading falls off a little between the face-on point and the pixel probed.
        {"gouge-lit ball, lit face on", 264, 95, {255, 255, 0}, 24},
        {"single-sided quad facing the camera", 56, 178, {255, 0, 0}},
        {"single-sided quad facing away (culled)", 160, 178, {51, 51, 51}},
        {"additive particle billboard over the background", 264, 178, {51, 255, 255}},
        {"flip-book sprite on its second frame", 27, 27, {0, 0, 255}},
        {"widget button sprite", 293, 27, {255, 0, 0}},
    }};
    for (const Probe& probe : probes) {
        const std::uint8_t* pixel = image->At(probe.X, probe.Y);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(pixel[channel], probe.Rgb[static_cast<std::size_t>(channel)], probe.Tolerance)
                << probe.What << " at (" << probe.X << ", " << probe.Y << "), channel " << channel;
        }
    }
    // The caption's accented and Cyrillic letters: white glyph pixels along the bottom; the world
    // text's orange ones under the box; and no
    // magenta anywhere (the stand-in for a texture or shader that failed).
    int glyphPixels = 0;
    int worldTextPixels = 0; // the orange text mesh between the rows
    int magenta = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t* p = image->At(x, y);
            glyphPixels += y >= 205 && p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            worldTextPixels += y >= 125 && y < 150 && p[0] > 180 && p[1] > 70 && p[1] < 170 && p[2] < 60 ? 1 : 0;
            magenta += p[0] > 200 && p[1] < 60 && p[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(glyphPixels, 150);
    EXPECT_GT(worldTextPixels, 15);
    EXPECT_EQ(magenta, 0);
}

// As the showcase test runs the game: software GL on a virtual display of its own.
std::string OnVirtualDisplay(const std::string& command) {
    return "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
           std::to_string(100 + ::getpid() % 20000) + " -s '-screen 0 1280x720x24' " + command;
}

// On the fixed clock an input script implies, frame 12 is 12/60 s of game time however long the
// window took to draw it, and the replayed tap clicks the button at a fraction of the window.
TEST(ScreenshotTest, AReplayedTapClicksInTheWindowOnTheFixedClock) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("squelbo-replay-" + std::to_string(::getpid()) + ".png");
    const auto [status, output] = RunCommand(OnVirtualDisplay(
        std::string(SQUELBO_BINARY) + " --scene Sample --window 320x240 --frames 12 --screenshot " + out.string() +
        " --input-script " + SQUELBO_TEST_DATA_DIR + "/input/TapSamplePlay.txt"));
    std::error_code ignored;
    const bool written = std::filesystem::remove(out, ignored);
    ASSERT_EQ(status, 0) << output;
    EXPECT_TRUE(written) << output;
    EXPECT_NE(output.find("Sample button clicked (1)"), std::string::npos) << output;
    EXPECT_NE(output.find("Ran 12 frames, 0.200 simulated seconds"), std::string::npos) << output;
}

TEST(ScreenshotTest, WindowOptionsParseAndScreenshotNeedsAFrameCount) {
    const ParseOutcome parsed =
        ParseCommandLine({"--window", "320x240", "--fullscreen", "--frames", "3", "--screenshot", "a.png", "--scene", "Showcase"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_EQ(parsed.Options->WindowWidth, 320);
    EXPECT_EQ(parsed.Options->WindowHeight, 240);
    EXPECT_TRUE(parsed.Options->Fullscreen);
    EXPECT_EQ(parsed.Options->Screenshot, "a.png");
    EXPECT_EQ(parsed.Options->Scene, "Showcase");
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--window", "320"}, {"--window", "0x240"}, {"--window", "axb"}, {"--window"}, {"--screenshot", "a.png"}}) {
        const ParseOutcome rejected = ParseCommandLine(bad);
        EXPECT_FALSE(rejected.Options) << bad.back();
        EXPECT_EQ(rejected.Error.find('\n'), std::string::npos);
    }
}

TEST(ScreenshotTest, WithoutADisplayTheGameRunsHeadlessWithOneNotice) {
    const auto [status, output] =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SQUELBO_BINARY) + " --scene Showcase --frames 2");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("running headless"), std::string::npos) << output;
    EXPECT_NE(output.find("Ran 2 frames"), std::string::npos) << output;
}

} // namespace
} // namespace squelbo
