#include "app/CommandLine.h"
#include "data/HillData.h"
#include "data/ProgressFlags.h"
#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "frontend/FrontendController.h"
#include "frontend/FrontendWidgetUI.h"
#include "frontend/FrontendWorldController.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "content/HSVColour.h"
#include "content/HillDefinition.h"
#include "content/LockState.h"
#include "hill/CurrentHill.h"
#include "quib/HatBrim.h"
#include "quib/QuibController.h"
#include "story/StoryController.h"
#include "src/ShippedGame.h"
#include "ui/UIButtonEvent.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/PngImage.h"
#include "engine/render/Camera.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"
#include "engine/widgets/WidgetCamera.h"

#include "RunCommand.h"
#include "support/HillsWithoutSpawnAreas.h"
#include "support/ShopSave.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace squelbo {
namespace {

using engine::desktop::PngImage;
using test::RunCommand;

using testsupport::OnVirtualDisplay;
using testsupport::XvfbAvailable;


struct Probe {
    const char* What;
    int X; // pixels from the left
    int Y; // pixels from the top, as the file stores rows
    std::array<int, 3> Rgb;
    int Tolerance = 6;
};

// Each probe's pixel within its tolerance, channel by channel.
void ExpectPixels(const PngImage& image, std::span<const Probe> probes) {
    for (const Probe& probe : probes) {
        const std::uint8_t* pixel = image.At(probe.X, probe.Y);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(pixel[channel], probe.Rgb[static_cast<std::size_t>(channel)], probe.Tolerance)
                << probe.What << " at (" << probe.X << ", " << probe.Y << "), channel " << channel;
        }
    }
}

// The stand-in colour of a texture or shader that failed.
int MagentaPixels(const PngImage& image) {
    int magenta = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            magenta += p[0] > 200 && p[1] < 60 && p[2] > 200 ? 1 : 0;
        }
    }
    return magenta;
}

TEST(ScreenshotTest, ShowcaseSceneDrawsEachKindOfThingWhereExpected) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("squelbo-shot-" + std::to_string(::getpid()) + ".png");
    // Mesa's software renderer, so the picture does not depend on a GPU.
    const auto [status, output] = RunCommand(OnVirtualDisplay(
        std::string(SQUELBO_BINARY) + " --scene Showcase --frames 10 --window 320x240 --screenshot " + out.string()));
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
        // The hue turn is the monsters' colour matrix: 120 degrees takes green towards red.
        {"HSV box, green shifted by 120 degrees", 160, 95, {255, 105, 0}},
        // Shading falls off a little between the face-on point and the pixel probed.
        {"gouge-lit ball, lit face on", 264, 95, {255, 255, 0}, 24},
        {"single-sided quad facing the camera", 56, 178, {255, 0, 0}},
        {"single-sided quad facing away (culled)", 160, 178, {51, 51, 51}},
        {"additive particle billboard over the background", 264, 178, {51, 255, 255}},
        {"flip-book sprite on its second frame", 27, 27, {0, 0, 255}},
        {"widget button sprite", 293, 27, {255, 0, 0}},
    }};
    ExpectPixels(*image, probes);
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


// The interface sample long after its panel came in: the card has splatted open behind its
// button, and the two flip-book quads show their tiles of the two-texture sheet (the scripted
// frame 22 is tile 21 on the second texture, the range 32..32 tile 31).
TEST(ScreenshotTest, InterfaceSampleShowsThePanelCardItsButtonAndTheFlipBookTiles) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("squelbo-interface-" + std::to_string(::getpid()) + ".png");
    const auto [status, output] = RunCommand(OnVirtualDisplay(
        std::string(SQUELBO_BINARY) + " --scene Interface --frames 60 --window 640x360 --screenshot " + out.string()));
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("[Error]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[Warning]"), std::string::npos) << output;
    std::string error;
    const std::optional<PngImage> image = PngImage::ReadFile(out.string(), error);
    std::filesystem::remove(out);
    ASSERT_TRUE(image) << error << "\n" << output;
    ASSERT_EQ(image->Width(), 640);
    ASSERT_EQ(image->Height(), 360);

    // Tile t of the sheets is (40 + 60 column, 40 + 60 row, 60 + 120 texture) inside its outline.
    const std::array<Probe, 5> probes{{
        {"background", 40, 40, {51, 51, 51}},
        {"card on its last splat-in frame", 240, 70, {248, 200, 130}},
        {"button at rest", 320, 125, {120, 196, 80}},
        {"scripted frame: tile 21, texture B, row 1, column 1", 420, 255, {100, 100, 180}},
        {"range 32..32: tile 31, texture B, row 3, column 3", 220, 255, {220, 220, 180}},
    }};
    ExpectPixels(*image, probes);
    EXPECT_EQ(MagentaPixels(*image), 0);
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

// A first start's progress with the story already seen, as the save file holds it: the scripts
// that are not about the story start from it, so the world map runs after the hill intro.
std::string StorySeenSave() {
    squelbo::ProgressFlags flags;
    flags.StoryPlayed.Set = true;
    return squelbo::SaveCipher::Encipher(engine::Json::Dump({
        {"version", {{"key", std::string(squelbo::SaveData::CurrentVersion)}}},
        {"meta", flags.GetHash()},
    }));
}

// The run as a player starts it, drawn at 480 x 270 on the fixed clock from a fresh data folder:
// frame `frames` of the game under the Play-then-Adventure script, with the log's flow states.
struct ScriptedShot {
    std::optional<PngImage> Image;
    std::string Output;
};

// By default on hills without monsters: the ball's and the groove's pictures keep the ball as it
// starts. The monsters' picture takes the shipped hills.
enum class Hills { WithoutMonsters, AsShipped };

// Pictures of one scripted run from one process (seeded 1 unless told otherwise): the picture at
// index i of Images for the i-th frame asked, each empty when it was not written. The script is
// one of tests/data/input/ or a file's full path; the save file's bytes are the progress the data
// folder starts with (by default a fresh player's with the story seen; none: an empty folder).
struct ScriptedShots {
    std::vector<std::optional<PngImage>> Images;
    std::string Output;
};

ScriptedShots ShootScriptAt(const std::string& script, const std::vector<int>& frames, Hills hills,
                            const std::string& seedOption = " --seed 1",
                            const std::optional<std::string>& savedProgress = StorySeenSave(),
                            const std::string& window = "480x270", const std::string& extraOptions = "") {
    const std::string tag = std::to_string(::getpid()) + "-at";
    const std::filesystem::path content = std::filesystem::temp_directory_path() / ("squelbo-run-content-" + tag);
    std::string contentOption;
    if (hills == Hills::WithoutMonsters) {
        squelbo::test::CopyContentWithoutSpawnAreas(content);
        contentOption = " --content " + content.string();
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("squelbo-run-data-" + tag);
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("squelbo-run-" + tag + ".png");
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    if (savedProgress) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / squelbo::SaveData::FileName, std::ios::binary) << *savedProgress;
    }
    std::string at;
    for (const int frame : frames) {
        if (!at.empty()) {
            at += ',';
        }
        at += std::to_string(frame);
    }
    const auto [status, output] = RunCommand(OnVirtualDisplay(
        std::string(SQUELBO_BINARY) + " --window " + window + seedOption + " --frames " + std::to_string(frames.back()) +
        " --screenshot " + out.string() + " --screenshot-at " + at + " --data-dir " + dataDir.string() + contentOption + extraOptions +
        " --input-script " + (script.starts_with('/') ? script : SQUELBO_TEST_DATA_DIR + std::string("/input/") + script)));
    ScriptedShots shots;
    shots.Output = "exit status " + std::to_string(status) + "\n" + output;
    for (const int frame : frames) {
        const std::string file = ScreenshotPath(out.string(), frame);
        std::string error;
        shots.Images.push_back(status == 0 ? PngImage::ReadFile(file, error) : std::nullopt);
        shots.Output += error;
        std::filesystem::remove(file, ignored);
    }
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::remove_all(content, ignored);
    return shots;
}

// The same for a script given as its text, written to a file of its own for the run.
ScriptedShots ShootScriptTextAt(const std::string& text, const std::vector<int>& frames, Hills hills,
                                const std::string& seedOption = " --seed 1",
                                const std::optional<std::string>& savedProgress = StorySeenSave(),
                                const std::string& window = "480x270", const std::string& extraOptions = "") {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("squelbo-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << text;
    ScriptedShots shots = ShootScriptAt(file.string(), frames, hills, seedOption, savedProgress, window, extraOptions);
    std::filesystem::remove(file);
    return shots;
}

ScriptedShot ShootScript(const std::string& script, int frames, Hills hills = Hills::WithoutMonsters,
                         const std::optional<std::string>& savedProgress = StorySeenSave()) {
    ScriptedShots shots = ShootScriptAt(script, {frames}, hills, "", savedProgress);
    return {std::move(shots.Images.front()), std::move(shots.Output)};
}

ScriptedShot ShootPlayAdventure(int frames) { return ShootScript("PlayAdventure.txt", frames); }

// A picture was drawn at the scripted size, and the game said nothing was wrong on the way.
::testing::AssertionResult CleanPicture(const ScriptedShot& shot, int width = 480, int height = 270) {
    if (!shot.Image) {
        return ::testing::AssertionFailure() << "no picture\n" << shot.Output;
    }
    if (static_cast<int>(shot.Image->Width()) != width || static_cast<int>(shot.Image->Height()) != height) {
        return ::testing::AssertionFailure() << "picture of " << shot.Image->Width() << " x " << shot.Image->Height();
    }
    if (shot.Output.find("[Error]") != std::string::npos || shot.Output.find("[Warning]") != std::string::npos) {
        return ::testing::AssertionFailure() << "complaints in the log\n" << shot.Output;
    }
    return ::testing::AssertionSuccess();
}

// A square of pixels centred on (x, y), rows from the top.
struct Window {
    int X;
    int Y;
    int Radius;
};

std::array<double, 3> MeanColour(const PngImage& image, Window window) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = window.Y - window.Radius; y <= window.Y + window.Radius; ++y) {
        for (int x = window.X - window.Radius; x <= window.X + window.Radius; ++x) {
            const std::uint8_t* p = image.At(x, y);
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += p[c];
            }
            ++count;
        }
    }
    for (double& channel : sum) {
        channel /= count;
    }
    return sum;
}

struct ColourProbe {
    const char* What;
    Window Where;
    std::array<int, 3> Rgb;
    int Tolerance;
};

void ExpectColours(const PngImage& image, const std::vector<ColourProbe>& probes) {
    for (const ColourProbe& probe : probes) {
        const std::array<double, 3> mean = MeanColour(image, probe.Where);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(mean[c], probe.Rgb[c], probe.Tolerance)
                << probe.What << " around (" << probe.Where.X << ", " << probe.Where.Y << "), channel " << c;
        }
    }
}

// The start as a player sees it, drawn at `width` x `height` on the fixed clock of the
// Play-then-Adventure script (whose first tap comes long after these frames), from a fresh data
// folder: frame `frames`.
ScriptedShot ShootStart(int width, int height, int frames) {
    const std::string tag = std::to_string(::getpid()) + "-start-" + std::to_string(width) + "-" + std::to_string(frames);
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("squelbo-start-data-" + tag);
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("squelbo-start-" + tag + ".png");
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    ScriptedShot shot;
    const auto [status, output] = RunCommand(OnVirtualDisplay(
        std::string(SQUELBO_BINARY) + " --window " + std::to_string(width) + "x" + std::to_string(height) +
        " --frames " + std::to_string(frames) + " --screenshot " + out.string() + " --data-dir " + dataDir.string() +
        " --input-script " + SQUELBO_TEST_DATA_DIR + "/input/PlayAdventure.txt"));
    shot.Output = "exit status " + std::to_string(status) + "\n" + output;
    std::string error;
    if (status == 0) {
        shot.Image = PngImage::ReadFile(out.string(), error);
    }
    shot.Output += error;
    std::filesystem::remove(out, ignored);
    std::filesystem::remove_all(dataDir, ignored);
    return shot;
}

// The splash covers the screen from the first frame, before any picture has faded in: its warm
// backing, lighter in the middle, hides the world map loading behind it. Then the makers' card
// (a clay hand on a blue badge over "MADE BY HAND") and the title card (the name in clay letters
// of seven colours, the ball on the hill below) follow each other. The world map after them is
// the next test's picture.
TEST(ScreenshotTest, TheSplashCoversTheStartAndShowsEachPictureInTurn) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    struct Row {
        const char* What;
        int Frame;
        std::vector<ColourProbe> Probes;
    };
    const std::vector<Row> rows{
        {"the first frame: the backing alone",
         1,
         {{"backing, middle", {240, 135, 2}, {251, 238, 214}, 8},
          {"backing, lower left", {6, 264, 2}, {230, 200, 162}, 8},
          {"backing, upper right", {474, 6, 2}, {230, 200, 162}, 8}}},
        {"the makers' card, held",
         30,
         {{"blue badge left of the hand", {180, 110, 2}, {91, 161, 219}, 20},
          {"the hand's palm", {240, 120, 2}, {220, 124, 75}, 20},
          {"a letter of MADE BY HAND", {136, 213, 1}, {171, 87, 58}, 24},
          {"paper under the letters", {240, 250, 2}, {242, 222, 193}, 12}}},
        {"the title card, held",
         90,
         {{"sky", {240, 20, 2}, {87, 160, 227}, 12},
          {"red S", {78, 95, 1}, {235, 82, 68}, 24},
          {"orange Q", {158, 95, 1}, {248, 149, 51}, 24},
          {"green E", {248, 95, 1}, {121, 203, 86}, 24},
          {"blue L", {274, 95, 1}, {78, 155, 220}, 24},
          {"purple B", {314, 95, 1}, {167, 108, 207}, 24},
          {"pink O", {366, 95, 1}, {226, 101, 125}, 24},
          {"the ball", {311, 182, 2}, {207, 119, 73}, 20},
          {"the front hill", {400, 250, 2}, {92, 171, 68}, 20}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        const ScriptedShot shot = ShootStart(480, 270, row.Frame);
        ASSERT_TRUE(CleanPicture(shot));
        ExpectColours(*shot.Image, row.Probes);
        EXPECT_EQ(MagentaPixels(*shot.Image), 0);
    }
}

// On a 4:3 window the 16:9 title card keeps its aspect, cropped at the sides, rather than being
// squeezed across: the ball is as wide as it is high, about 80 pixels at this size, centred where
// the picture's own middle puts it.
TEST(ScreenshotTest, TheTitleCardKeepsItsAspectOnAFourByThreeWindow) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShot shot = ShootStart(640, 480, 90);
    ASSERT_TRUE(shot.Image) << shot.Output;
    ASSERT_EQ(shot.Image->Width(), 640);
    ASSERT_EQ(shot.Image->Height(), 480);
    const auto clay = [&](int x, int y) {
        const std::uint8_t* p = shot.Image->At(x, y);
        return p[0] > 120 && p[0] > p[1] + 40 && p[1] > p[2] + 20;
    };
    std::vector<int> across;
    std::vector<int> down;
    for (int x = 366; x < 526; ++x) {
        if (clay(x, 324)) {
            across.push_back(x);
        }
    }
    for (int y = 250; y < 400; ++y) {
        if (clay(446, y)) {
            down.push_back(y);
        }
    }
    ASSERT_FALSE(across.empty()) << shot.Output;
    ASSERT_FALSE(down.empty()) << shot.Output;
    EXPECT_NEAR(static_cast<double>(across.size()), 80, 6);
    EXPECT_NEAR(static_cast<double>(down.size()), 80, 6);
    EXPECT_NEAR((across.front() + across.back()) / 2.0, 446, 4);
    ExpectColours(*shot.Image, {{"the ball's middle", {446, 324, 2}, {207, 119, 73}, 24}});
}

// The world map as the scripted window shows it, run headless from "Boot" at the pictures' size
// until the map waits for the player, so that its objects project through its main camera to the
// pixels the window draws them at. `savedProgress` is the save file the data folder starts with.
class HeadlessWorldMap {
public:
    explicit HeadlessWorldMap(const std::string& savedProgress = "", int width = 480, int height = 270)
        : _harness(Config(width, height)) {
        if (!savedProgress.empty()) {
            std::ofstream(squelbo::SaveData::SavePath(), std::ios::binary) << savedProgress;
        }
        _ready = _harness.RunUntil(
            [] {
                const squelbo::FrontendController* frontend = squelbo::FrontendController::Instance();
                return frontend != nullptr && frontend->CurrentState() == squelbo::FrontendController::State::Running &&
                       squelbo::FrontendWorldController::Instance() != nullptr;
            },
            600);
    }

    bool Ready() const { return _ready; }
    static squelbo::FrontendWorldHillSelector& Station(int number) {
        return squelbo::FrontendWorldController::Instance()->Hills.at(static_cast<std::size_t>(number - 1));
    }

    // The pixel (rows from the top) where the main camera draws the object's origin, offset by
    // `lift` metres up the world.
    static Window PixelOf(const engine::Object& object, int radius, float lift = 0) {
        const engine::Vector3 point = object.GetTransform().Position() + engine::Vector3{0, lift, 0};
        return Pixel(engine::Camera::Main()->WorldToScreenPoint(point), radius);
    }

    static Window WidgetPixelOf(const engine::Object& widget, int radius) {
        const engine::WidgetCamera* camera = engine::WidgetCamera::ForObject(widget);
        const engine::Vector2 point =
            camera != nullptr ? camera->WidgetToScreen(widget.GetTransform().Position()) : engine::Vector2{};
        return Pixel({point.x, point.y, 0}, radius);
    }

    // The map screen's widget that sends the button.
    static const engine::Object* MapScreenButton(squelbo::GameButtonType type) {
        for (const squelbo::UIButtonEvent* button :
             squelbo::FrontendWidgetUI::Instance()->MapScreenPanel->GetComponentsInChildren<squelbo::UIButtonEvent>()) {
            if (button->ButtonType == type) {
                return &button->GetObject();
            }
        }
        return nullptr;
    }

    // A script line tapping the object where the window shows it, as fractions of the window.
    static std::string TapLine(int frame, const engine::Object& object) {
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
        return std::to_string(frame) + " tap " + std::to_string(point.x / Width) + "w " + std::to_string(point.y / Height) +
               "h\n";
    }

    // The same tap, played here, and the frames until the island has stopped turning.
    bool TapAndSettle(const engine::Object& object) {
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
        _input->Tap(point.x, point.y);
        _harness.RunFrames(3);
        return _harness.RunUntil(
            [] { return !squelbo::FrontendWorldController::Instance()->IsTransitionAnimationPlaying(); }, 120);
    }

    // Frames until the engine's frame count reaches `frame`, as a script counts them.
    void RunToFrame(int frame) { _harness.RunFrames(std::max(frame - _harness.GetEngine().FrameCount(), 0)); }

    void Tap(const engine::Object& object) {
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
        _input->Tap(point.x, point.y);
    }

    bool RunUntil(const std::function<bool()>& predicate, int frames) { return _harness.RunUntil(predicate, frames); }

private:
    // The size of the map made last, which the static projections draw on.
    static inline int Width = 480;
    static inline int Height = 270;

    static engine::EngineConfig Config(int width, int height) {
        Width = width;
        Height = height;
        engine::EngineConfig config = squelbo::ShippedGameConfig();
        config.FirstScene = "Boot";
        config.ScreenWidth = width;
        config.ScreenHeight = height;
        return config;
    }

    static Window Pixel(const engine::Vector3& screen, int radius) {
        return {static_cast<int>(std::lround(screen.x)), Height - 1 - static_cast<int>(std::lround(screen.y)), radius};
    }

    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    std::shared_ptr<engine::test::ScriptedInput> _input = engine::test::ScriptedInput::Attach(_harness.GetEngine());
    bool _ready = false;
};

// Frame 190, before the script's first tap: the clay island under the sky, hill 1's station in
// front with its clay hill in the hill's colour, its play button where the script taps, the
// island's grass before it, the menu button in the corner and, beside it, locked hill 5's single
// section. Each probe sits where the map's
// camera shows its object.
TEST(ScreenshotTest, TheWorldMapShowsHillOnesStationBeforeThePress) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const HeadlessWorldMap map(StorySeenSave());
    ASSERT_TRUE(map.Ready());
    const squelbo::FrontendWorldHillSelector& station = HeadlessWorldMap::Station(1);
    const engine::Object& play = *station.PlayButton.ButtonObject;
    const engine::Object& hill = *station.UpgradeAnimation->GetObject().FindDescendant("Section1");
    const engine::Object& island = *engine::World::Current().Find("Island");
    const engine::Object* menu = HeadlessWorldMap::MapScreenButton(squelbo::GameButtonType::GoToMenu);
    ASSERT_NE(menu, nullptr);
    const Window button = HeadlessWorldMap::PixelOf(play, 1);
    const Window above = HeadlessWorldMap::PixelOf(island, 2, 3.5f);
    const Window menuButton = HeadlessWorldMap::WidgetPixelOf(*menu, 1);

    const ScriptedShot shot = ShootPlayAdventure(190);
    ASSERT_TRUE(CleanPicture(shot));
    EXPECT_NE(shot.Output.find("MetaGameController state: Frontend"), std::string::npos) << shot.Output;
    EXPECT_EQ(shot.Output.find("MetaGameController state: WaitingForGameToTransitionOut"), std::string::npos);
    EXPECT_NEAR(button.X, 240, 3) << "where the scripts tap";
    EXPECT_NEAR(button.Y, 148, 3);
    ExpectColours(*shot.Image, {
                                   {"sky above the island", above, {120, 182, 236}, 24},
                                   {"hill 1's clay, its section's shaded front", HeadlessWorldMap::PixelOf(hill, 1, 0.7f),
                                    {63, 115, 42}, 24},
                                   {"the play button", {button.X - 10, button.Y, 1}, {84, 186, 70}, 24},
                                   {"the island's grass below the button", HeadlessWorldMap::PixelOf(play, 2, -0.6f),
                                    {108, 168, 71}, 24},
                                   {"the menu button, left of its lines", {menuButton.X - 13, menuButton.Y, 1},
                                    {245, 160, 40}, 30},
                               });
    // Hill 5's station beside it is locked: its stack is the back section alone, so where its
    // middle sections would stand, left of the hint, the island's grass shows, no red clay.
    for (const char* section : {"Section3", "Section4"}) {
        const engine::Object& bare = *HeadlessWorldMap::Station(5).UpgradeAnimation->GetObject().FindDescendant(section);
        const std::array<double, 3> there = MeanColour(*shot.Image, HeadlessWorldMap::PixelOf(bare, 1, 0.65f));
        EXPECT_LT(there[0] - there[1], 40) << "hill 5's " << section << ": red " << there[0] << ", green " << there[1];
    }
    EXPECT_EQ(MagentaPixels(*shot.Image), 0);
}

// A first start's story as the scripted window plays it with --fixed-frame-time 1/30, run headless
// on the same clock at the pictures' size: the frame in the middle of the fifth picture card's
// hold (7.4 s to 9.3 s into the main part, which starts as the 2 s title card has come in), and
// where the story camera shows the card's centre, the stage's.
class HeadlessStoryCard {
public:
    static constexpr float HoldMiddle = 8.35f;
    static constexpr const char* FrameTime = " --fixed-frame-time 0.033333333333333333";

    HeadlessStoryCard() : _harness(Config()) {
        const auto story = [] { return squelbo::StoryController::Instance(); };
        _ready = _harness.RunUntil([&] { return story() != nullptr && story()->CurrentState() == squelbo::StoryController::State::Playing; }, 900) &&
                 _harness.RunUntil([&] { return story()->TimeSincePlayStarted() >= HoldMiddle; }, 600);
        engine::Object* card = engine::World::Current().Find("Card05");
        if (!_ready || card == nullptr || engine::Camera::Main() == nullptr) {
            _ready = false;
            return;
        }
        _frame = _harness.GetEngine().FrameCount();
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(card->GetTransform().Position());
        _centre = {static_cast<int>(std::lround(point.x)), 270 - 1 - static_cast<int>(std::lround(point.y)), 1};
    }

    bool Ready() const { return _ready; }
    int Frame() const { return _frame; }
    Window Centre() const { return _centre; }

private:
    static engine::EngineConfig Config() {
        engine::EngineConfig config = squelbo::ShippedGameConfig();
        config.FirstScene = "Boot";
        config.ScreenWidth = 480;
        config.ScreenHeight = 270;
        config.FrameDelta = 1.0 / 30.0;
        return config;
    }

    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    bool _ready = false;
    int _frame = 0;
    Window _centre{};
};

// The mean colour of the middle of a picture file, over a square of `radius` pixels about it.
std::array<double, 3> PictureMiddle(const std::string& file, int radius) {
    std::string error;
    const std::optional<PngImage> picture = PngImage::ReadFile(file, error);
    EXPECT_TRUE(picture.has_value()) << error;
    if (!picture) {
        return {};
    }
    return MeanColour(*picture, {static_cast<int>(picture->Width()) / 2, static_cast<int>(picture->Height()) / 2, radius});
}

// A first start on an empty data folder: the story plays on the world map, and in the middle of
// the fifth card's hold the stage's centre shows that card's own picture (the boss struck, the
// ball flying), drawn unlit as painted.
TEST(ScreenshotTest, AFirstStartShowsTheStorysPictureCardsOnTheWorldMap) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const HeadlessStoryCard story;
    ASSERT_TRUE(story.Ready());
    ScriptedShots shots =
        ShootScriptTextAt("# no input: the story plays by itself\n", {story.Frame()}, Hills::AsShipped, " --seed 1",
                          std::nullopt, "480x270", HeadlessStoryCard::FrameTime);
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot));
    // The card is drawn at about 0.6 pixels a texel here: 3 x 3 pixels against 5 x 5 texels, the
    // sky between the struck boss and the flying ball.
    const std::array<double, 3> painted = PictureMiddle(std::string(SQUELBO_ASSETS_DIR) + "/Story/Cards/StoryCard05.png", 2);
    ExpectColours(*shot.Image, {{"the fifth card's middle", story.Centre(),
                                 {static_cast<int>(painted[0]), static_cast<int>(painted[1]), static_cast<int>(painted[2])}, 30}});
    EXPECT_EQ(MagentaPixels(*shot.Image), 0);
}

// The next start on the folder the first one left (the story seen and saved at its quit): the hill
// intro, then the world map as before, hill 1's station in front with its play button.
TEST(ScreenshotTest, ASecondStartShowsTheWorldMapAfterTheHillIntro) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("squelbo-second-start-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    const auto [firstStatus, firstOutput] = RunCommand(std::string(SQUELBO_BINARY) + " --headless --frames 600 --data-dir " +
                                                       dataDir.string());
    ASSERT_EQ(firstStatus, 0) << firstOutput;
    const std::string saved = engine::Files::ReadAll((dataDir / squelbo::SaveData::FileName).string()).Bytes;
    std::filesystem::remove_all(dataDir, ignored);
    ASSERT_FALSE(saved.empty()) << "the first start saves the story as seen";

    const HeadlessWorldMap map(saved);
    ASSERT_TRUE(map.Ready());
    const squelbo::FrontendWorldHillSelector& station = HeadlessWorldMap::Station(1);
    const Window button = HeadlessWorldMap::PixelOf(*station.PlayButton.ButtonObject, 1);
    const ScriptedShot shot = ShootScript("PlayAdventure.txt", 190, Hills::WithoutMonsters, saved);
    ASSERT_TRUE(CleanPicture(shot));
    EXPECT_EQ(shot.Output.find("MetaGameController state: WaitingForGameToTransitionOut"), std::string::npos);
    ExpectColours(*shot.Image, {
                                   {"hill 1's clay", HeadlessWorldMap::PixelOf(*station.UpgradeAnimation->GetObject().FindDescendant("Section1"), 1, 0.7f),
                                    {63, 115, 42}, 24},
                                   {"the play button", {button.X - 10, button.Y, 1}, {84, 186, 70}, 24},
                               });
    EXPECT_EQ(MagentaPixels(*shot.Image), 0);
}

// A player who has finished a run, with hill 2 still locked: one click on station 1's right arrow
// turns the island to station 2, whose padlock hangs closed where its play button would be.
TEST(ScreenshotTest, ARightArrowClickShowsStationTwosClosedPadlock) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    squelbo::ProgressFlags flags;
    flags.StoryPlayed.Set = true;
    flags.FinishedOneLevel.Set = true;
    const std::string save = squelbo::SaveCipher::Encipher(engine::Json::Dump({
        {"version", {{"key", std::string(squelbo::SaveData::CurrentVersion)}}},
        {"meta", flags.GetHash()},
    }));
    HeadlessWorldMap map(save);
    ASSERT_TRUE(map.Ready());
    const std::string script = HeadlessWorldMap::TapLine(200, *HeadlessWorldMap::Station(1).RightArrow.ButtonObject);
    ASSERT_TRUE(map.TapAndSettle(*HeadlessWorldMap::Station(1).RightArrow.ButtonObject));
    engine::Object& padlock = HeadlessWorldMap::Station(2).Padlock.ModelAnimation->GetObject();
    ASSERT_TRUE(padlock.ActiveInHierarchy()) << "station 2 is locked";
    const Window lock = HeadlessWorldMap::PixelOf(*padlock.FindDescendant("Lock"), 1, 0.25f);

    ScriptedShots shots = ShootScriptTextAt("# station 1's right arrow, where the window shows it\n" + script, {250},
                                            Hills::WithoutMonsters, "", save);
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot));
    ExpectColours(*shot.Image, {{"station 2's padlock", {lock.X - 5, lock.Y, 1}, {230, 180, 60}, 30}});
    EXPECT_EQ(MagentaPixels(*shot.Image), 0);
}

// A player back from a first run opens the options from the map's menu button, then the credits:
// the credits come on a board of their own over the options, hiding its toggles and buttons, and
// Back brings the options back as they were.
TEST(ScreenshotTest, TheCreditsCoverTheOptionsUntilBack) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    // The menu button shows from frame 170; the menu comes in within 20 frames, the credits' fade
    // within 30.
    const std::vector<int> frames{230, 254};
    const ScriptedShots shots = ShootScriptTextAt(
        "175 tap 0.0646w 0.885h   # menu\n"
        "200 tap 0.6125w 0.472h   # credits\n"
        "232 tap 0.0646w 0.885h   # back\n",
        frames, Hills::WithoutMonsters, " --seed 1", squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain()));
    // The left ends of the options' Story and Reset buttons and the right end of Privacy, beside
    // the column the credits scroll in: the credits' board there hides them.
    const std::array<Window, 3> places{{{152, 142, 1}, {152, 176, 1}, {330, 211, 1}}};
    const std::vector<ColourProbe> credits{{"the credits' board over Story", places[0], {248, 214, 150}, 12},
                                           {"the credits' board over Reset", places[1], {248, 214, 150}, 12},
                                           {"the credits' board over Privacy", places[2], {248, 214, 150}, 12}};
    const std::vector<ColourProbe> options{{"Story", places[0], {120, 196, 80}, 14},
                                           {"Reset", places[1], {120, 196, 80}, 14},
                                           {"Privacy", places[2], {120, 196, 80}, 14}};
    const std::vector<std::vector<ColourProbe>> probes{credits, options};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        ASSERT_TRUE(CleanPicture({shots.Images[i], shots.Output}));
        ExpectColours(*shots.Images[i], probes[i]);
    }
}

// Another shape of window: a narrow one keeps the screens' 1280 units across, so the mode choice
// shows whole in a phone's portrait window, its card's ends inside and both buttons on it.
TEST(ScreenshotTest, TheModeChoiceShowsWholeInAPortraitWindow) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShots shots = ShootScriptAt("PressAdventure.txt", {240}, Hills::WithoutMonsters, " --seed 1",
                                              StorySeenSave(), "270x480");
    const ScriptedShot shot{shots.Images.front(), shots.Output};
    ASSERT_TRUE(CleanPicture(shot, 270, 480));
    // At 0.21 pixels a unit: the card 800 units wide, the buttons 300 wide at 200 either side.
    ExpectColours(*shot.Image, {{"the card inside its left end", {59, 240, 1}, {248, 200, 130}, 24},
                                {"Adventure", {67, 240, 1}, {135, 208, 97}, 20},
                                {"MonsterLove, locked", {202, 240, 1}, {155, 151, 147}, 20},
                                {"the card inside its right end", {211, 240, 1}, {248, 200, 130}, 24}});
}

// The story's backdrop covers a window wider than 21:9 from side to side, with no strips of the
// map beside it.
TEST(ScreenshotTest, TheStorysBackdropCoversAVeryWideWindow) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    // Frame 195: the first picture card, the backdrop grown to its full height.
    const ScriptedShots shots = ShootScriptTextAt("# no input: the story plays by itself\n", {195}, Hills::AsShipped,
                                                  " --seed 1", std::nullopt, "640x200", HeadlessStoryCard::FrameTime);
    const ScriptedShot shot{shots.Images.front(), shots.Output};
    ASSERT_TRUE(CleanPicture(shot, 640, 200));
    // The backdrop's colour changes as the story goes, so both edges are held to it beside the card.
    const std::array<double, 3> backdrop = MeanColour(*shot.Image, {60, 100, 2});
    for (const Window edge : {Window{2, 100, 2}, Window{637, 100, 2}, Window{320, 4, 2}}) {
        const std::array<double, 3> seen = MeanColour(*shot.Image, edge);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(seen[c], backdrop[c], 8) << "at (" << edge.X << ", " << edge.Y << "), channel " << c;
        }
    }
}

// About a second into the roll of hill 1: the camera follows from behind and above, so the
// terracotta ball sits at the middle of the green strip, outlined in black, its shadow at its
// lower right, the far ground and the sky at the top.
TEST(ScreenshotTest, AScriptedAdventureRollsTheBallDownHillOne) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShot shot = ShootPlayAdventure(467);
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    EXPECT_NE(shot.Output.find("MetaGameController state: InGame"), std::string::npos) << shot.Output;

    ExpectColours(image, {
                             // The muted bank beyond the left curb reaches past the corner: no sky at the sides.
                             {"bank in the top-left corner", {6, 6, 2}, {119, 145, 103}, 20},
                             {"far ground at the top", {150, 6, 2}, {128, 197, 83}, 20},
                             {"ground below the ball", {240, 200, 2}, {120, 190, 79}, 20},
                             {"the ball's clay", {236, 133, 1}, {217, 123, 74}, 24},
                         });
    // The outline is a pixel or two wide at this size: the darkest pixel near each side of the
    // rim is black, where the clay's own shading stays above 90 in red.
    for (const Window rim : {Window{230, 135, 2}, Window{249, 137, 2}, Window{238, 126, 2}, Window{240, 144, 2}}) {
        int darkest = 3 * 255;
        for (int y = rim.Y - rim.Radius; y <= rim.Y + rim.Radius; ++y) {
            for (int x = rim.X - rim.Radius; x <= rim.X + rim.Radius; ++x) {
                const std::uint8_t* p = image.At(x, y);
                darkest = std::min(darkest, p[0] + p[1] + p[2]);
            }
        }
        EXPECT_LT(darkest, 60) << "outline near (" << rim.X << ", " << rim.Y << ")";
    }
    // The shadow falls just outside the rim at the lower right: its darkest ground-coloured
    // pixel (green leading) is far darker than the ground a little further right.
    int shadowGreen = 255;
    for (int y = 138; y <= 144; ++y) {
        for (int x = 244; x <= 252; ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (p[1] > p[0] + 20 && p[1] > p[2]) {
                shadowGreen = std::min<int>(shadowGreen, p[1]);
            }
        }
    }
    const double groundGreen = MeanColour(image, {266, 141, 3})[1];
    EXPECT_LT(shadowGreen, 0.75 * groundGreen) << "ground green beside the shadow " << groundGreen;
    EXPECT_EQ(MagentaPixels(image), 0);
}

// The run's screens as a player meets them: the quest card waiting for its Continue, the card
// fading with no hint over it yet, the steering hint once it has gone, the rolling counters with
// the pause button and the speed gauge, and the pause menu that Escape opens while the ball rolls.
TEST(ScreenshotTest, ARunShowsTheQuestCardTheRollingCountersAndThePauseMenu) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    std::ostringstream script;
    script << std::ifstream(SQUELBO_TEST_DATA_DIR + std::string("/input/PlayAdventure.txt")).rdbuf()
           << "460 key down Escape\n461 key up Escape\n";
    const std::vector<int> frames{362, 375, 392, 440, 490};
    const ScriptedShots shots = ShootScriptTextAt(script.str(), frames, Hills::WithoutMonsters);
    const std::vector<std::vector<ColourProbe>> probes{
        {{"the card's backdrop", {240, 165, 3}, {248, 200, 130}, 12},
         {"the quest icon's creature", {155, 88, 2}, {193, 43, 43}, 24},
         {"Continue's face", {205, 228, 1}, {118, 193, 79}, 14}},
        // The steering hint waits for the card to have gone, rather than talking over its quest.
        {{"the hill where the hint's bubble comes, over the fading card", {165, 100, 2}, {132, 193, 85}, 20}},
        // Then its hand points up at the ball from below, leaving the ball in sight.
        {{"the ball above the hint's hand", {240, 133, 1}, {200, 110, 66}, 24},
         {"the hint's hand", {242, 170, 1}, {252, 213, 175}, 20}},
        {{"the clay counter's clay ball", {26, 26, 2}, {213, 110, 72}, 24},
         {"the pause button's face", {445, 31, 1}, {247, 166, 58}, 16},
         // The gauge's dial, either side of the needle still near its slow end.
         {"the speed gauge's slow green", {22, 237, 1}, {120, 196, 80}, 20},
         {"the speed gauge's fast red", {56, 237, 1}, {220, 48, 48}, 20}},
        {{"the menu's card", {240, 62, 2}, {248, 200, 130}, 12},
         {"the menu's Continue", {210, 84, 2}, {126, 199, 88}, 16}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        ASSERT_TRUE(CleanPicture({shots.Images[i], shots.Output}));
        ExpectColours(*shots.Images[i], probes[i]);
        EXPECT_EQ(MagentaPixels(*shots.Images[i]), 0);
    }
}

// A player whose hill 1 boss has fallen chooses MonsterLove: the card's score line holds the heart
// in its round slot at the heart's own shape, clear of "Beat 0m!" written in ink beside it.
TEST(ScreenshotTest, TheMonsterLoveCardShowsItsHeartBesideTheScoreToBeat) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    nlohmann::json plain = nlohmann::json::parse(squelbo::test::ShopSavePlain(100));
    squelbo::HillData first(1, squelbo::LockState::Unlocked);
    first.BeastDefeatedCount = 1;
    first.MonsterloveSeenUnlocked = true;
    plain["hills"]["1"] = first.GetHash();
    // The map's Play, then the mode panel's MonsterLove button, right of Adventure.
    ScriptedShots shots =
        ShootScriptTextAt("200 tap 0.5w 0.45h\n240 tap 0.65625w 0.5h\n", {362}, Hills::WithoutMonsters, " --seed 1",
                          squelbo::SaveCipher::Encipher(engine::Json::Dump(plain)));
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot));
    ExpectColours(*shot.Image, {{"the heart in the slot", {156, 84, 1}, {205, 30, 40}, 40},
                                {"the score line's cream right of its text", {300, 82, 1}, {250, 243, 225}, 16}});
    EXPECT_EQ(MagentaPixels(*shot.Image), 0);
}

// A groove drawn with the mouse from just ahead of the ball up and to the right: a clay channel
// pressed into the green hill along the stroke, the ball at its lower end riding into it.
TEST(ScreenshotTest, AGrooveDrawnWithTheMouseShowsAlongTheStrokeWithTheBallInIt) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShot shot = ShootScript("DrawGroove.txt", 496);
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    ExpectColours(image, {
                             {"the hill left of the groove", {215, 100, 2}, {128, 197, 83}, 26},
                             {"the hill right of the groove", {300, 115, 2}, {128, 197, 83}, 26},
                             {"the ball's clay at the groove's foot", {240, 133, 1}, {213, 119, 72}, 24},
                         });
    const auto clay = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[0] > p[1] + 20 && p[1] < 110;
    };
    // The groove is a band a finger wide across the stroke, not a line: 20 to 40 pixels of clay
    // on the row a third of the way up, with the hill on either side.
    int width = 0;
    for (int x = 200; x < 320; ++x) {
        width += clay(x, 100) ? 1 : 0;
    }
    EXPECT_GE(width, 20);
    EXPECT_LE(width, 40);
    // Pressed in, not laid on: from the ball to the stroke's end, each row across the band has a
    // dark floor in its middle third between the lighter clay of its two lips. A raised strip of
    // one colour, lit as a whole, has no such trough.
    for (const int y : {115, 100, 85, 68}) {
        int from = -1;
        int to = -1;
        for (int x = 200; x < 320; ++x) {
            if (clay(x, y)) {
                from = from < 0 ? x : from;
                to = x;
            }
        }
        ASSERT_GE(to - from, 12) << "the groove on row " << y;
        const int third = (to - from + 1) / 3;
        const auto red = [&image, y](int x0, int x1) {
            double sum = 0;
            for (int x = x0; x < x1; ++x) {
                sum += image.At(x, y)[0];
            }
            return sum / (x1 - x0);
        };
        const double left = red(from, from + third);
        const double trough = red(from + third, to + 1 - third);
        const double right = red(to + 1 - third, to + 1);
        EXPECT_GT(left, 1.4 * trough) << "the left lip against the floor on row " << y;
        EXPECT_GT(right, 1.4 * trough) << "the right lip against the floor on row " << y;
        EXPECT_GT(trough, 35) << "the floor is still clay on row " << y;
    }
    EXPECT_EQ(MagentaPixels(image), 0);
}

// DrawGroove.txt's own picture on the shipped hills, at its frame 527 (the play.sh command's, at
// half its 960 x 540): a second after the stroke, the ball has ridden the groove up and to the
// right and sits in it near its upper end. Along the stroke the groove is a band of clay a finger
// wide that climbs to the right; on the ball's row the clay of the ball lies between the groove's
// two sides, the hill beyond them.
TEST(ScreenshotTest, DrawGroovesPictureShowsTheBallRidingInsideTheGroove) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShot shot = ShootScript("DrawGroove.txt", 527, Hills::AsShipped);
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    const auto groove = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[0] > p[1] + 20 && p[0] < 150 && p[1] < 110;
    };
    const auto hill = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[1] > p[0] + 40 && p[1] > p[2] + 40;
    };
    const auto ballClay = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[0] > 180 && p[1] > 90 && p[1] < 150 && p[2] < 100;
    };
    // The groove's band on a row: its first and last pixel and how many lie between.
    struct Band {
        int From = -1;
        int To = -1;
        int Clay = 0;
    };
    const auto bandOn = [&groove](int y, int x0, int x1) {
        Band band;
        for (int x = x0; x < x1; ++x) {
            if (groove(x, y)) {
                band.From = band.From < 0 ? x : band.From;
                band.To = x;
                ++band.Clay;
            }
        }
        return band;
    };
    int lastMiddle = 0;
    for (const int y : {262, 220, 180, 150}) {
        const Band band = bandOn(y, 120, 320);
        EXPECT_GE(band.Clay, 20) << "row " << y;
        EXPECT_LE(band.To - band.From, 40) << "row " << y;
        EXPECT_TRUE(hill(band.From - 4, y) && hill(band.To + 4, y)) << "the hill either side on row " << y;
        const int middle = (band.From + band.To) / 2;
        EXPECT_GT(middle, lastMiddle) << "the stroke climbs to the right, row " << y;
        lastMiddle = middle;
    }
    constexpr int ballRow = 134;
    int ballFrom = -1;
    int ballTo = -1;
    for (int x = 120; x < 320; ++x) {
        if (ballClay(x, ballRow)) {
            ballFrom = ballFrom < 0 ? x : ballFrom;
            ballTo = x;
        }
    }
    ASSERT_GE(ballTo - ballFrom, 12) << "the ball's clay on row " << ballRow;
    EXPECT_GT((ballFrom + ballTo) / 2, lastMiddle) << "above the groove's lower part, further right";
    const Band left = bandOn(ballRow, ballFrom - 8, ballFrom);
    const Band right = bandOn(ballRow, ballTo + 1, ballTo + 12);
    EXPECT_GE(left.Clay, 1) << "the groove's left side beside the ball";
    EXPECT_GE(right.Clay, 4) << "the groove's right side beside the ball";
    EXPECT_TRUE(hill(ballFrom - 10, ballRow) && hill(ballTo + 16, ballRow)) << "the hill beyond the groove's sides";
    EXPECT_GE(bandOn(112, 200, 300).Clay, 15) << "the groove runs on past the ball";
    EXPECT_EQ(MagentaPixels(image), 0);
}

// The hue of a pixel in degrees, with its saturation and value.
struct Hsv {
    double H, S, V;
};

Hsv ToHsv(const std::array<int, 3>& rgb) {
    const double r = rgb[0] / 255.0, g = rgb[1] / 255.0, b = rgb[2] / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b}), range = max - min;
    double h = 0;
    if (range > 0) {
        h = max == r ? std::fmod((g - b) / range, 6.0) : max == g ? (b - r) / range + 2 : (r - g) / range + 4;
        h = h * 60 < 0 ? h * 60 + 360 : h * 60;
    }
    return Hsv{h, max > 0 ? range / max : 0, max};
}

Hsv HsvAt(const PngImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return ToHsv({p[0], p[1], p[2]});
}

template <typename Test>
bool AnyIn(const PngImage& image, Window window, const Test& test) {
    for (int y = window.Y - window.Radius; y <= window.Y + window.Radius; ++y) {
        for (int x = window.X - window.Radius; x <= window.X + window.Radius; ++x) {
            if (test(HsvAt(image, x, y))) {
                return true;
            }
        }
    }
    return false;
}

// A strong colour within 12 degrees of `target`, as the monsters' hue turns give them.
auto Tinted(double target) {
    return [target](Hsv c) {
        const double d = std::fabs(c.H - target);
        return c.S >= 0.5 && std::min(d, 360 - d) <= 12;
    };
}

bool Outline(Hsv c) { return c.V <= 0.25; }

// Where a tile-local or part-local point shows on the picture of a map made at that size.
Window PixelAt(const engine::Vector3& world, int height, int radius) {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {static_cast<int>(std::lround(screen.x)), height - 1 - static_cast<int>(std::lround(screen.y)), radius};
}

// The sRGB colour of a texel averaged with its mirror image across the frame, turned by a hill's
// colour as the fast hue shaders turn it.
std::array<int, 3> Shifted(squelbo::HSVColour colour, const PngImage& sheet, int x, int y, int mirrorX) {
    const std::uint8_t* a = sheet.At(x, y);
    const std::uint8_t* b = sheet.At(mirrorX, y);
    const engine::Colour texel{(a[0] + b[0]) / 510.0f, (a[1] + b[1]) / 510.0f, (a[2] + b[2]) / 510.0f, 1};
    const engine::Colour out = colour.ShiftRGBColour(texel);
    const auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    return {channel(out.r), channel(out.g), channel(out.b)};
}

// A player back from a first run with 1000 clay, the brim last left on hill 1's expansion: one
// click on the shop sign glides the camera to the prize machine. Its body shows hill 1's Quib
// colour and its nose the feature colour; the front tile, which the clay can buy, wears the bright
// orange frame, its locked neighbour the grey one; the brim's clay runs in front of them.
TEST(ScreenshotTest, AClickOnTheShopSignZoomsOntoTheMachineWithTheAffordableTileInFront) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    constexpr int Width = 480;
    constexpr int Height = 270;
    // The machine is interactive 50 frames after the tap; 30 more let its brim settle.
    constexpr int TapFrame = 200;
    constexpr int ShotFrame = 280;
    const std::string save = squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(1000, 4));
    HeadlessWorldMap map(save, Width, Height);
    ASSERT_TRUE(map.Ready());
    squelbo::QuibController* machine = squelbo::QuibController::Instance();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->Brim(), nullptr);
    map.RunToFrame(TapFrame - 1);
    const std::string script = HeadlessWorldMap::TapLine(TapFrame, *machine->ShopButton.ButtonObject);
    map.Tap(*machine->ShopButton.ButtonObject);
    map.RunToFrame(ShotFrame);
    ASSERT_EQ(machine->CurrentState(), squelbo::QuibController::State::Interactive);
    const squelbo::HatBrim& brim = *machine->Brim();
    const int front = brim.HighlightSlot();
    ASSERT_EQ(brim.ItemIndexAtSlot(front), 4) << "hill 1's expansion, as the save left it";
    // The neighbour that holds item 5, Creature1B in colour 0: locked until the expansion.
    const int locked = brim.ItemIndexAtSlot(squelbo::HatBrim::IncramentSlotIndex(front)) == 5
                           ? squelbo::HatBrim::IncramentSlotIndex(front)
                           : squelbo::HatBrim::DecramentSlotIndex(front);
    ASSERT_EQ(brim.ItemIndexAtSlot(locked), 5);
    // The frame's left border (u 0.05..0.09 of a quad 0.44 wide, centred on y -0.035) and a
    // strip from just inside it to just outside.
    const auto borderStrip = [&brim](int slot) {
        const engine::Transform& frame = *brim.Tile(slot).TileObject->GetTransform().Parent();
        return PixelAt(frame.TransformPoint({0.22f - 0.07f * 0.44f, -0.035f, 0}), Height, 1);
    };
    const Window frontBorder = borderStrip(front);
    const Window lockedBorder = borderStrip(locked);
    const squelbo::HillDefinition& hill = *squelbo::CurrentHill::Instance()->Definition();
    const engine::Object& body = *machine->GetObject().FindDescendant("Body");
    const engine::Object& nose = *machine->GetObject().FindDescendant("Nose");
    // Part texels (y down in a 256 px frame of 3.2 units): the cheeks at x 75 and 181, y 140;
    // the nose's middle at (128, 150).
    const Window cheek = PixelAt(body.GetTransform().TransformPoint({(128 - 75) / 256.0f * 3.2f, (128 - 140) / 256.0f * 3.2f, 0}), Height, 2);
    const Window noseMiddle = PixelAt(nose.GetTransform().TransformPoint({0, (128 - 150) / 256.0f * 3.2f, 0}), Height, 1);
    const engine::Transform& frontSlot = *brim.Tile(front).TileObject->GetTransform().Parent()->Parent();
    const Window brimFront = PixelAt(frontSlot.TransformPoint({0, 1.33f, 0.18f}), Height, 1);
    std::string error;
    const std::optional<PngImage> bodySheet = PngImage::ReadFile(SQUELBO_ASSETS_DIR "/Quib/Textures/QuibBodySheet.png", error);
    const std::optional<PngImage> noseSheet = PngImage::ReadFile(SQUELBO_ASSETS_DIR "/Quib/Textures/QuibNoseSheet.png", error);
    const std::optional<PngImage> brimTexture = PngImage::ReadFile(SQUELBO_ASSETS_DIR "/Quib/Textures/HatBrim.png", error);
    ASSERT_TRUE(bodySheet && noseSheet && brimTexture) << error;

    ScriptedShots shots = ShootScriptTextAt(
        std::string("# the shop sign under the prize machine, where the window shows it\n") + script, {ShotFrame},
        Hills::WithoutMonsters, " --seed 1", save, std::to_string(Width) + "x" + std::to_string(Height));
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot, Width, Height));
    const auto affordableFrame = [](Hsv c) { return c.H >= 28 && c.H <= 46 && c.S >= 0.6 && c.V >= 0.85; };
    EXPECT_TRUE(AnyIn(*shot.Image, frontBorder, affordableFrame)) << "the front tile's bright frame";
    EXPECT_FALSE(AnyIn(*shot.Image, lockedBorder, affordableFrame)) << "its locked neighbour's grey frame";
    ExpectColours(*shot.Image, {
                                   {"the body in hill 1's colour", cheek, Shifted(hill.QuibColour, *bodySheet, 75, 140, 181), 32},
                                   {"the nose in hill 1's feature colour", noseMiddle,
                                    Shifted(hill.QuibFeatureColour, *noseSheet, 128, 150, 128), 40},
                               });
    const Hsv brimClay = ToHsv(Shifted(hill.QuibFeatureColour, *brimTexture, 256, 256, 256));
    const Hsv brimHsv = HsvAt(*shot.Image, brimFront.X, brimFront.Y);
    const double hueOff = std::fabs(brimHsv.H - brimClay.H);
    EXPECT_LE(std::min(hueOff, 360 - hueOff), 25) << "the brim's clay in the feature colour at (" << brimFront.X << ", "
                                                  << brimFront.Y << ")";
    EXPECT_GE(brimHsv.S, 0.3);
    EXPECT_EQ(MagentaPixels(*shot.Image), 0);
}

// The prize machine's visit of a player with tutorials on, 1000 clay and the brim left on hill 1's
// affordable expansion, in one 480 x 270 process: the script and the save it starts from.
ScriptedShots ShootShopWithHints(const std::string& script, const std::vector<int>& frames) {
    ScriptedShots shots = ShootScriptTextAt(script, frames, Hills::AsShipped, " --seed 1",
                                            squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(1000, 4, true)));
    return shots;
}

// In the shop the nose's hint stands alone beside the nose, with neither the wheel's caption under
// the machine nor its hand over the brim. After the expansion is bought and Back pressed, the map
// keeps no hint at all (no caption, no hand in the sky where the brim was), the bubble counts what
// the clay still buys, and the bought figure has stayed in the shop.
TEST(ScreenshotTest, TheShopsHintsShowOneAtATimeAndLeaveWithTheShop) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShots shots = ShootShopWithHints("200 tap 0.797w 0.463h  # the shop sign\n"
                                                   "255 tap 0.5w 0.444h    # the nose\n"
                                                   "310 key down Escape\n"
                                                   "+1 key up Escape\n",
                                                   {250, 365});
    const std::vector<std::vector<ColourProbe>> probes{
        {{"the nose's hint", {330, 150, 1}, {234, 222, 196}, 20},
         {"sky where the wheel's caption would be, left", {175, 240, 1}, {175, 218, 245}, 25},
         {"sky where the wheel's caption would be, right", {300, 240, 1}, {182, 221, 246}, 25},
         {"sky where the wheel's hand would be", {330, 70, 1}, {143, 197, 239}, 25}},
        {{"sky where the wheel's caption would be, left", {175, 240, 1}, {193, 230, 247}, 25},
         {"sky where the wheel's caption would be, right", {300, 240, 1}, {195, 231, 248}, 25},
         {"sky where the wheel's hand would be", {330, 70, 1}, {125, 185, 236}, 25},
         {"sky where the nose's hint was", {330, 150, 1}, {162, 210, 243}, 25}},
    };
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "in the shop" : "back on the map");
        ASSERT_TRUE(CleanPicture({shots.Images[i], shots.Output}));
        ExpectColours(*shots.Images[i], probes[i]);
    }
    const PngImage& map = *shots.Images[1];
    EXPECT_TRUE(AnyIn(map, {348, 63, 8}, [](Hsv c) { return c.S < 0.15 && c.V > 0.85; })) << "the bubble's white";
    EXPECT_FALSE(AnyIn(map, {405, 125, 8}, [](Hsv c) { return c.H > 260 && c.H < 300 && c.S > 0.4; }))
        << "the bought expansion's purple figure";
}

// The sign's hint is up on the map when Play is pressed: the press takes it away and the mode
// choice comes up at once, its orange card and green Adventure button where the hint was.
TEST(ScreenshotTest, PlayUnderTheShopsHintGoesStraightToTheModeChoice) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShots shots = ShootShopWithHints("200 tap 0.5w 0.45h  # Play\n", {199, 245});
    for (const auto& image : shots.Images) {
        ASSERT_TRUE(CleanPicture({image, shots.Output}));
    }
    ExpectColours(*shots.Images[0], {{"the sign's hint", {360, 215, 1}, {255, 244, 214}, 12}});
    ExpectColours(*shots.Images[1], {{"the Adventure button", {165, 128, 1}, {120, 196, 80}, 14},
                                     {"the mode card", {240, 190, 1}, {248, 200, 130}, 14}});
}

// While the steering hint waits, and just after the roll begins, before the ball reaches the
// middle creature at z 5.75: the welcome row 6 m down the hill, centred on the screen, its three
// creatures 2 m apart (about 61 px at that depth in a 480 x 270 picture, on the row 82 px from
// the top). Hill 1 tints them by hue shifts of
// the red clay: colour 1 (120 degrees) shows blue on the left, colour 0 red in the middle and
// colour 2 green on the right, where the green ground leaves the outline and the eye whites to
// tell it apart.
TEST(ScreenshotTest, TheFirstRunOnHillOneShowsItsWelcomeRowOfCreatures) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    // Both pictures from one run: the first while the steering hint holds the ball at the top.
    ScriptedShots shots = ShootScriptAt("PlayAdventure.txt", {392, 436}, Hills::AsShipped, "");
    const ScriptedShot waiting{std::move(shots.Images[0]), shots.Output};
    const ScriptedShot shot{std::move(shots.Images[1]), shots.Output};
    ASSERT_TRUE(CleanPicture(waiting));
    // Far down the hill the row sits along the top edge; no counter covers its red creature.
    EXPECT_TRUE(AnyIn(*waiting.Image, {240, 28, 3}, Tinted(0))) << "the red creature at the top, in sight";
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    const auto anyIn = [&image](Window window, const auto& test) { return AnyIn(image, window, test); };
    const auto eyeWhite = [](Hsv c) { return c.V >= 0.9 && c.S <= 0.15; };
    const Window left{178, 82, 4};
    const Window middle{240, 82, 4};
    const Window right{301, 82, 4};
    EXPECT_TRUE(anyIn(left, Tinted(240))) << "blue creature on the left";
    EXPECT_TRUE(anyIn(middle, Tinted(0))) << "red creature in the middle";
    for (const Window creature : {left, middle, right}) {
        const Window near{creature.X, creature.Y, 12};
        EXPECT_TRUE(anyIn(near, Outline)) << "dark outline near (" << creature.X << ", " << creature.Y << ")";
        EXPECT_TRUE(anyIn(near, eyeWhite)) << "white eye near (" << creature.X << ", " << creature.Y << ")";
    }
    // Between the creatures lies only the hill.
    EXPECT_FALSE(anyIn({209, 82, 4}, Outline));
    EXPECT_FALSE(anyIn({270, 82, 4}, Outline));
    EXPECT_EQ(MagentaPixels(image), 0);
}

// The blue creature's box in a picture of the welcome row: the bounds of its tinted pixels in
// the left half, where nothing else is blue.
struct Box {
    int X0 = 480, X1 = -1, Y0 = 270, Y1 = -1;
};

Box BlueCreatureBox(const PngImage& image) {
    Box box;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width() / 2; ++x) {
            if (Tinted(240)(HsvAt(image, x, y))) {
                box = {std::min(box.X0, x), std::max(box.X1, x), std::min(box.Y0, y), std::max(box.Y1, y)};
            }
        }
    }
    return box;
}

// 0.3 s apart before the squash the camera has come closer, so the creature is larger and lower
// on the screen: compared point by point on an 8 x 8 grid over its own box, its face differs
// (the flip-book has moved on), a dark line in one picture where the other shows blue clay.
TEST(ScreenshotTest, TheWelcomeRowAnimatesBeforeTheBallArrives) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    // Both pictures from one run: the game is deterministic, and one run costs half the time.
    ScriptedShots shots = ShootScriptAt("PlayAdventure.txt", {418, 436}, Hills::AsShipped, "");
    const ScriptedShot earlier{std::move(shots.Images[0]), shots.Output};
    const ScriptedShot later{std::move(shots.Images[1]), shots.Output};
    ASSERT_TRUE(CleanPicture(earlier));
    ASSERT_TRUE(CleanPicture(later));
    const Box a = BlueCreatureBox(*earlier.Image);
    const Box b = BlueCreatureBox(*later.Image);
    ASSERT_GE(a.X1 - a.X0, 6) << "no blue creature in the earlier picture";
    ASSERT_GE(b.X1 - b.X0, 6) << "no blue creature in the later picture";
    const auto at = [](const PngImage& image, const Box& box, int i, int j) {
        const int x = static_cast<int>(std::lround(box.X0 + (box.X1 - box.X0) * (i + 0.5) / 8));
        const int y = static_cast<int>(std::lround(box.Y0 + (box.Y1 - box.Y0) * (j + 0.5) / 8));
        return HsvAt(image, x, y);
    };
    int differing = 0;
    // The inner cells only: the rim's outline is where sampling two sizes could disagree anyway.
    for (int j = 1; j < 7; ++j) {
        for (int i = 1; i < 7; ++i) {
            const Hsv p = at(*earlier.Image, a, i, j);
            const Hsv q = at(*later.Image, b, i, j);
            differing += (Outline(p) && Tinted(240)(q)) || (Tinted(240)(p) && Outline(q)) ? 1 : 0;
        }
    }
    EXPECT_GE(differing, 1) << "the creature shows the same face 0.3 s later";
    EXPECT_EQ(MagentaPixels(*earlier.Image), 0);
    EXPECT_EQ(MagentaPixels(*later.Image), 0);
}

// Frame 502, 0.6 s after the ball squashed the middle creature (frame 466, where it meets z
// 5.75): the red splat lies on the ground at (0, 0, 6) and the ball wears its first mark in the
// creature's red. The ball rolls at about 4.4 m/s here (it was at z 3.47 at frame 436, where the
// row at z 6 shows on the row 82 px down), so it is near z 8.4; the camera looks at it from 9 m
// back along its 50-degree pitch with a 45-degree field, which puts the splat 3.4 m behind the
// ball on the screen's middle column, 85 px below the middle: (240, 220). At 0.5 s the mark is
// on the far side of the rolling ball; by 0.6 s it has come round to the top of its disc.
TEST(ScreenshotTest, ASquashLeavesASplatOnTheGroundAndAMarkOnTheBall) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShot shot = ShootScript("PlayAdventure.txt", 502, Hills::AsShipped);
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    EXPECT_TRUE(AnyIn(image, {240, 220, 4}, Tinted(0))) << "the red splat where the creature stood";
    // The ball's disc, about 10 px across its middle at (240, 135), lies far above the splat.
    EXPECT_TRUE(AnyIn(image, {240, 137, 5}, Tinted(0))) << "the red mark on the ball";
    EXPECT_EQ(MagentaPixels(image), 0);
}

// Frame 244, three frames into a press held on the mode panel's Adventure button (the middle of
// its 112-unit sprite at (165, 135) in a picture 270/720 of the layout's size): the button shows
// its deepest frame, its face sunk, and the white label has sunk with it to the middle of the
// face rather than poking out of its top.
TEST(ScreenshotTest, APressedModeButtonKeepsItsLabelInTheMiddleOfItsFace) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShot shot = ShootScript("PressAdventure.txt", 244, Hills::AsShipped);
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    const auto green = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[1] > p[0] + 30 && p[1] > p[2] + 30;
    };
    const auto white = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return std::min({p[0], p[1], p[2]}) > 200;
    };
    constexpr int centreX = 165;
    constexpr int centreY = 135;
    // The face is the first run of green down a column past the label's end; the button's side
    // lies below it, past the dark outline.
    int faceTop = -1;
    int faceBottom = -1;
    for (int y = centreY - 22; y <= centreY + 22; ++y) {
        if (green(centreX + 45, y)) {
            faceTop = faceTop < 0 ? y : faceTop;
            faceBottom = y;
        } else if (faceTop >= 0) {
            break;
        }
    }
    ASSERT_GE(faceTop, 0) << "no green face at column " << centreX + 45;
    EXPECT_GE(faceTop, centreY - 5) << "the face has sunk to its deepest frame (it rests at " << centreY - 11 << ")";
    int textTop = image.Height();
    int textBottom = -1;
    for (int y = centreY - 22; y <= centreY + 22; ++y) {
        for (int x = centreX - 37; x <= centreX + 37; ++x) {
            if (white(x, y)) {
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
        }
    }
    ASSERT_GE(textBottom, 0) << "no white label on the button";
    EXPECT_GT(textTop, faceTop) << "the label keeps below the face's top";
    EXPECT_NEAR((textTop + textBottom) / 2.0, (faceTop + faceBottom) / 2.0, 2.5)
        << "label rows " << textTop << " to " << textBottom << ", face rows " << faceTop << " to " << faceBottom;
}



// Rows from the top of a picture holding at least one pixel of `ink` between columns x0 and x1,
// gathered into runs: the lines of a text.
struct TextInkRows {
    int Top;
    int Bottom;
    int Left;
    int Right;
};

template <class Ink>
std::vector<TextInkRows> TextInkLines(const PngImage& image, int x0, int x1, int y0, int y1, const Ink& ink) {
    std::vector<TextInkRows> lines;
    bool inLine = false;
    for (int y = y0; y <= y1; ++y) {
        int left = x1 + 1;
        int right = x0 - 1;
        for (int x = x0; x <= x1; ++x) {
            if (ink(image.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < left) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.push_back({y, y, left, right});
            inLine = true;
        }
        TextInkRows& line = lines.back();
        line.Bottom = y;
        line.Left = std::min(line.Left, left);
        line.Right = std::max(line.Right, right);
    }
    return lines;
}

bool PixelNear(const std::uint8_t* p, std::array<int, 3> rgb, int tolerance) {
    return std::abs(p[0] - rgb[0]) <= tolerance && std::abs(p[1] - rgb[1]) <= tolerance && std::abs(p[2] - rgb[2]) <= tolerance;
}

// Restores a variable of the environment when the test ends, so the next picture's game takes
// the locale the suite runs in.
class ScopedLocaleVariable {
public:
    ScopedLocaleVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedLocaleVariable() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedLocaleVariable(const ScopedLocaleVariable&) = delete;
    ScopedLocaleVariable& operator=(const ScopedLocaleVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// French, the longest of the shipped languages, at 480 x 270 on a tenth of a second a frame: the
// map's play hint, the mode choice with MonsterLove still locked, and the quest card. The hint's
// last line keeps "!" on its word ("rouler !"); the padlock hangs on the locked button's corner,
// clear of its label; the quest tracker's lines keep inside the board's face, clear of its
// outline above and below.
TEST(ScreenshotTest, FrenchTextsKeepInsideTheirBubbleButtonAndBoard) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    ScriptedShots shots = [] {
        const ScopedLocaleVariable french("LC_ALL", "fr_FR.UTF-8");
        return ShootScriptTextAt(
            "# Play once the map's hint is up, then Adventure once the mode choice has come in\n"
            "67 tap 0.5w 0.45h\n+20 tap 0.34375w 0.5h\n",
            {64, 84, 140}, Hills::AsShipped, " --seed 1", StorySeenSave(), "480x270", " --fixed-frame-time 0.1");
    }();
    std::vector<ScriptedShot> pictures;
    for (std::optional<PngImage>& image : shots.Images) {
        pictures.push_back({std::move(image), shots.Output});
        ASSERT_TRUE(CleanPicture(pictures.back()));
    }
    const auto ink = [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}) < 80; };

    // The hint's bubble is the only face of this cream on the left of the map, below the menu
    // button's highlight.
    const PngImage& map = *pictures[0].Image;
    int left = map.Width(), right = -1, top = map.Height(), bottom = -1;
    for (int y = map.Height() / 3; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width() / 2; ++x) {
            if (PixelNear(map.At(x, y), {255, 244, 214}, 6)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(right - left, 60) << "no hint bubble on the map";
    const std::vector<TextInkRows> hintLines = TextInkLines(map, left + 3, right - 3, top + 3, bottom - 3, ink);
    ASSERT_GE(hintLines.size(), 2u);
    EXPECT_GE(hintLines.back().Right - hintLines.back().Left, 12) << "the hint's last line is a lone mark";

    // The locked button: its face rows (where the face's grey shows) hold the label's grey
    // letters; the padlock is the gold on its corner with the dark outline round it.
    const PngImage& modes = *pictures[1].Image;
    const auto gold = [](const std::uint8_t* p) { return p[0] > 215 && p[1] > 165 && p[1] < 215 && p[2] < 90; };
    TextInkRows letters{modes.Height(), -1, modes.Width(), -1};
    TextInkRows lock{modes.Height(), -1, modes.Width(), -1};
    for (int y = 90; y <= 160; ++y) {
        int face = 0;
        for (int x = 255; x <= 375; ++x) {
            face += PixelNear(modes.At(x, y), {176, 172, 168}, 8) ? 1 : 0;
        }
        for (int x = 255; x <= 400; ++x) {
            if (gold(modes.At(x, y))) {
                lock = {std::min(lock.Top, y), std::max(lock.Bottom, y), std::min(lock.Left, x), std::max(lock.Right, x)};
            }
            if (face >= 20 && x <= 375 && PixelNear(modes.At(x, y), {92, 87, 84}, 8)) {
                letters = {std::min(letters.Top, y), std::max(letters.Bottom, y), std::min(letters.Left, x), std::max(letters.Right, x)};
            }
        }
    }
    ASSERT_GT(letters.Right - letters.Left, 40) << "no label on the locked button";
    ASSERT_GT(lock.Right - lock.Left, 8) << "no padlock on the locked button";
    int covered = 0;
    for (int y = lock.Top - 3; y <= lock.Bottom + 3; ++y) {
        for (int x = lock.Left - 3; x <= lock.Right + 3; ++x) {
            const bool padlock = gold(modes.At(x, y)) || ink(modes.At(x, y));
            const bool onLetters = x >= letters.Left - 1 && x <= letters.Right + 1 && y >= letters.Top - 1 && y <= letters.Bottom + 1;
            covered += padlock && onLetters ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0) << "padlock pixels over the label's letters, columns " << letters.Left << " to " << letters.Right
                          << ", rows " << letters.Top << " to " << letters.Bottom;

    // The tracker's board is centred 20 units above the card's middle (0.375 px a unit at this
    // height); its outline rows are ink the whole width of the band across its middle.
    const PngImage& card = *pictures[2].Image;
    constexpr int bandLeft = 180;
    constexpr int bandRight = 300;
    constexpr int boardMiddle = 127;
    const auto outlineRow = [&](int y) {
        for (int x = bandLeft; x <= bandRight; ++x) {
            if (!ink(card.At(x, y))) {
                return false;
            }
        }
        return true;
    };
    int outlineAbove = boardMiddle;
    while (outlineAbove > 0 && !outlineRow(outlineAbove)) {
        --outlineAbove;
    }
    int outlineBelow = boardMiddle;
    while (outlineBelow < card.Height() - 1 && !outlineRow(outlineBelow)) {
        ++outlineBelow;
    }
    const std::vector<TextInkRows> tracker = TextInkLines(card, bandLeft, bandRight, outlineAbove + 1, outlineBelow - 1, ink);
    ASSERT_FALSE(tracker.empty()) << "no tracker text between rows " << outlineAbove << " and " << outlineBelow;
    EXPECT_GE(tracker.front().Top - outlineAbove, 3) << "the tracker's first line against the board's top";
    EXPECT_GE(outlineBelow - tracker.back().Bottom, 3) << "the tracker's last line against the board's bottom";
}


// A player back from the options finds the prize machine's bubble counting what the clay buys
// again, once the menu's panels have settled: the menu opened at frame 67, Back at 90.
TEST(ScreenshotTest, TheMachinesBubbleComesBackWithTheMapAfterTheOptions) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    ScriptedShots shots = ShootScriptTextAt(
        "67 tap 0.0656w 0.883h\n90 key down Escape\n+1 key up Escape\n", {130}, Hills::AsShipped, " --seed 1",
        squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(1000)), "480x270", " --fixed-frame-time 0.1");
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot));
    EXPECT_TRUE(AnyIn(*shot.Image, {348, 63, 8}, [](Hsv c) { return c.S < 0.15 && c.V > 0.85; })) << "the bubble's white";
}
// The options menu, opened from the map at 480 x 270 on a tenth of a second a frame, names the
// build's version in the bottom-right corner: dark letters over the sky.
TEST(ScreenshotTest, TheOptionsMenuShowsTheBuildVersionInItsCorner) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    ScriptedShots shots =
        ShootScriptTextAt("# the menu button in the top-left corner\n67 tap 0.0656w 0.883h\n", {80}, Hills::AsShipped,
                          " --seed 1", StorySeenSave(), "480x270", " --fixed-frame-time 0.1");
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot));
    const PngImage& image = *shot.Image;
    int letters = 0;
    int sky = 0;
    for (int y = image.Height() - 20; y < image.Height(); ++y) {
        for (int x = image.Width() - 80; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            letters += std::max({p[0], p[1], p[2]}) < 80 ? 1 : 0;
            sky += p[2] > p[0] + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 25) << "the version's letters";
    EXPECT_GT(sky, 600) << "the sky round them";
}

// A first start, story and all, at a tenth of a second a frame: the map's play hint is up beside
// the play button when the menu button is pressed, and the options menu comes up without it; the
// hint, read once, stays away when Back returns to the map.
TEST(ScreenshotTest, TheMapsPlayHintLeavesWithTheMapForTheOptions) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShots shots = ShootScriptTextAt(
        "600 tap 0.0656w 0.883h  # the menu button\n640 key down Escape\n+1 key up Escape\n", {599, 620, 700},
        Hills::AsShipped, " --seed 1", std::nullopt, "480x270", " --fixed-frame-time 0.1");
    for (const auto& image : shots.Images) {
        ASSERT_TRUE(CleanPicture({image, shots.Output}));
    }
    const Window hint{80, 140, 1};
    ExpectColours(*shots.Images[0], {{"the hint's board", hint, {250, 243, 225}, 16}});
    for (std::size_t i = 1; i < shots.Images.size(); ++i) {
        SCOPED_TRACE(i == 1 ? "the options menu" : "back on the map");
        const std::array<double, 3> there = MeanColour(*shots.Images[i], hint);
        EXPECT_GT(there[2] - there[0], 40) << "sky, not the hint's board: red " << there[0] << ", blue " << there[2];
    }
}

// The pixels within the tolerance of a colour on each channel.
int ColourPixels(const PngImage& image, const std::array<int, 3>& colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            count += std::abs(p[0] - colour[0]) <= tolerance && std::abs(p[1] - colour[1]) <= tolerance &&
                             std::abs(p[2] - colour[2]) <= tolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

// The run camera's clear colour, which only shows where no ground, scenery or sky is drawn.
int RunClearColourPixels(const PngImage& image) { return ColourPixels(image, {135, 207, 235}, 3); }

// WholeRunHillOne.txt plays hill 1 from the map to the landing: the roll from frame 381, the
// horizon view from 1521, the flight from 1582, the landing at 1687. One process takes a picture
// in each stage. The rolling camera looks at the ball from 9 m back along its 50-degree pitch with
// a 45-degree field (ball at the middle, (240, 135)); at frame 1337 the avalanche is held 1.9 m
// behind the ball, its front meeting the ground about 60 px below the middle and its rubble
// rising above that, so the rows from 200 down are all avalanche: on average its standard colour,
// between the tint's dark (102, 61, 31) and light (219, 173, 122). At 1542, in the horizon view
// (its camera still turning from the rolling one), the boss walks on the ball's line
// at the middle column, its feet along the top edge. At 1637 the side camera of the flight shows
// the sky's gradient to the right of the distance panel and the meadow under the flight over the
// lower rows. At 1940, once the results have counted the flight and the clay, their three buttons
// stand in a row along the bottom (play again, shop, world map), the meadow the ball has sunk into
// between them: the green of their faces beside and above the labels. No picture shows the
// camera's clear colour.
TEST(ScreenshotTest, AWholeRunShowsTheAvalancheTheBossTheFlightAndTheResults) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    struct Stage {
        const char* What;
        int Frame;
        std::vector<ColourProbe> Probes;
    };
    const std::vector<Stage> stages{
        {"the avalanche behind the ball while rolling",
         1337,
         {{"the avalanche's rubble across the lower rows", {240, 232, 30}, {155, 113, 74}, 20},
          {"the hill beyond the ball", {240, 60, 4}, {93, 168, 63}, 20}}},
        {"the boss at the bottom in the horizon view", 1542, {{"the boss's feet", {240, 3, 1}, {194, 159, 234}, 20}}},
        {"the flight",
         1637,
         {{"sky", {320, 40, 2}, {178, 210, 238}, 12},
          {"the meadow, left", {60, 228, 2}, {92, 161, 61}, 14},
          {"the meadow, right", {420, 228, 2}, {92, 161, 61}, 14}}},
        {"the results",
         1940,
         {{"Play again's face, above its label", {60, 222, 1}, {120, 196, 80}, 12},
          {"Shop's face, above its label", {140, 222, 1}, {120, 196, 80}, 12},
          {"World map's face, above its label", {300, 222, 1}, {120, 196, 80}, 12},
          {"the meadow between the buttons", {124, 228, 2}, {92, 161, 61}, 14},
          // "New best!" on its orange tag over the border, not pale on the backdrop.
          {"the new-best tag, left of its caption", {160, 19, 1}, {251, 170, 60}, 16}}},
    };
    std::vector<int> frames;
    for (const Stage& stage : stages) {
        frames.push_back(stage.Frame);
    }
    const ScriptedShots shots = ShootScriptAt("WholeRunHillOne.txt", frames, Hills::WithoutMonsters);
    EXPECT_NE(shots.Output.find("Ran 1940 frames"), std::string::npos) << shots.Output;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(stages[i].What);
        ASSERT_TRUE(CleanPicture({shots.Images[i], shots.Output}));
        ExpectColours(*shots.Images[i], stages[i].Probes);
        EXPECT_EQ(MagentaPixels(*shots.Images[i]), 0);
        EXPECT_EQ(RunClearColourPixels(*shots.Images[i]), 0) << "the camera sees past the scenery";
    }
    // The panels' backdrop keeps clear of the clay counter's corner: left of the column the
    // scenery shows, whatever the flight left in view, not the backdrop's peach.
    const std::array<double, 3> besideColumn = MeanColour(*shots.Images.back(), {104, 60, 2});
    const std::array<double, 3> backdrop{253, 202, 148};
    double farthest = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        farthest = std::max(farthest, std::fabs(besideColumn[c] - backdrop[c]));
    }
    EXPECT_GT(farthest, 40) << "the results' backdrop reaches the clay counter's corner";
}

// A ball held in its groove until the avalanche takes it: at the game over the rubble has rolled
// on up the screen and the ball is buried where it waited, at the groove's top end in the middle
// of the window; the panel says "Game over!" and the hill, not the clear colour, fills the rest.
TEST(ScreenshotTest, TheAvalancheBuriesTheBallItTakesAndTheGameOverSaysSo) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShots shots = ShootScriptAt("AvalancheTakesTheBall.txt", {200}, Hills::AsShipped, " --seed 6",
                                              squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(5000)), "320x180",
                                              " --fixed-frame-time 0.2");
    ASSERT_TRUE(CleanPicture({shots.Images[0], shots.Output}, 320, 180));
    const PngImage& image = *shots.Images[0];
    const std::array<double, 3> where = MeanColour(image, {160, 88, 2});
    EXPECT_GT(where[1] - where[0], 40) << "the hill's grass where the ball was: red " << where[0] << ", green " << where[1];
    ExpectColours(image, {{"the game-over caption's card", {100, 22, 1}, {253, 242, 212}, 16}});
    EXPECT_EQ(RunClearColourPixels(image), 0);
    EXPECT_EQ(MagentaPixels(image), 0);
}

// The game over's camera stays where the ball was caught and sees a few metres back down the
// hill, where the treadmill has already taken the ground the avalanche passed; once the sweep has
// carried the roller up the screen, the rubble the avalanche leaves lies there. The script is
// AvalancheTakesTheBall.txt with the groove a little further up, so the ball waits where the hill
// begins just above the window's bottom edge. In no window shape does the clear colour show.
TEST(ScreenshotTest, TheGameOverSeesRubbleBehindTheCaughtBallInEveryWindowShape) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    constexpr const char* Script = "50 tap 0.5w 0.45h\n65 tap 0.34375w 0.5h\n95 tap 0.5w 0.17h\n"
                                   "98 move 0.5w 0.40h\n+1 press 0\n+1 move 0.5w 0.401h\n";
    struct Shape {
        const char* Window;
        int Width;
        int Height;
    };
    for (const Shape& shape : {Shape{"320x180", 320, 180}, Shape{"320x240", 320, 240}, Shape{"420x180", 420, 180}}) {
        SCOPED_TRACE(shape.Window);
        const ScriptedShots shots = ShootScriptTextAt(Script, {200}, Hills::AsShipped, " --seed 6",
                                                      squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(5000)), shape.Window,
                                                      " --fixed-frame-time 0.2");
        ASSERT_TRUE(CleanPicture({shots.Images[0], shots.Output}, shape.Width, shape.Height));
        EXPECT_EQ(RunClearColourPixels(*shots.Images[0]), 0) << "the game over sees past the ground";
    }
}

// In a 4:3 window the prize machine's results camera keeps the 16:9 view's width and shows more
// above and below. WholeRunHillOneFourByThree.txt plays the whole run of hill 1 there: while the
// results count, the run's clay waits left of the backdrop, clear of the next prize's bar; at
// the results the prize machine stands whole right of the results' column, its nose a quarter of
// the width in from the right edge, and the run's view keeps to ground, scenery and sky.
TEST(ScreenshotTest, AFourByThreeWindowKeepsThePrizeMachineInViewBesideTheResults) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    const ScriptedShots shots = ShootScriptAt("WholeRunHillOneFourByThree.txt", {385, 1720, 1940}, Hills::WithoutMonsters,
                                              " --seed 1", squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(100)),
                                              "320x240");
    for (const auto& image : shots.Images) {
        ASSERT_TRUE(CleanPicture({image, shots.Output}, 320, 240));
        EXPECT_EQ(MagentaPixels(*image), 0);
        EXPECT_EQ(RunClearColourPixels(*image), 0) << "the camera sees past the scenery";
    }
    ExpectColours(*shots.Images[1], {{"the run's clay ball left of the backdrop", {18, 106, 2}, {214, 110, 72}, 30},
                                     {"the backdrop under the next prize's bar", {85, 106, 2}, {222, 174, 125}, 25}});
    ExpectColours(*shots.Images[2], {{"the prize machine's nose", {257, 131, 1}, {68, 209, 225}, 25}});
}

// A returning player's run in a 4:3 window, just after the quest card: the two stat signs
// (the best distance and the next prize) stand on the hill below the clay counter and the pause
// button, so no board shows in the band under the counter's box.
TEST(ScreenshotTest, TheStatSignsStandClearOfTheCornerWidgetsAtFourByThree) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    nlohmann::json plain = nlohmann::json::parse(squelbo::test::ShopSavePlain(100));
    squelbo::HillData first(1, squelbo::LockState::Unlocked);
    first.BestScore = 41;
    plain["hills"]["1"] = first.GetHash();
    const ScriptedShots shots = ShootScriptTextAt("200 tap 0.5w 0.45h\n241 tap 0.3438w 0.5h\n365 tap 0.5w 0.2525h\n", {372, 378},
                                                  Hills::AsShipped, " --seed 6",
                                                  squelbo::SaveCipher::Encipher(engine::Json::Dump(plain)), "320x240");
    ASSERT_TRUE(CleanPicture({shots.Images.back(), shots.Output}, 320, 240));
    const PngImage& image = *shots.Images.back();
    // The counter's box is 60 x 24 pixels from (7, 5) here; the signs' boards are weathered tan.
    const auto board = [](Hsv c) { return c.H >= 25 && c.H <= 50 && c.S >= 0.15 && c.S <= 0.6 && c.V >= 0.6; };
    int boardPixels = 0;
    for (int y = 32; y <= 44; ++y) {
        for (int x = 10; x <= 66; ++x) {
            boardPixels += board(HsvAt(image, x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(boardPixels, 0) << "a sign's board at the clay counter";
    EXPECT_TRUE(AnyIn(image, {36, 84, 12}, board)) << "the best distance's sign, below the counter";
}

// The shop in a 4:3 window keeps the 16:9 shop's width: the blackboard beside the machine stands
// whole inside the window's left edge, the island's grass beyond it, rather than cut by the edge.
TEST(ScreenshotTest, AFourByThreeWindowShowsTheShopsBlackboardWhole) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    // The shop sign, further out from the middle than at 16:9 as the map keeps its height.
    ScriptedShots shots =
        ShootScriptTextAt("200 tap 0.896w 0.463h\n", {300}, Hills::AsShipped, " --seed 1",
                          squelbo::SaveCipher::Encipher(squelbo::test::ShopSavePlain(1000)), "320x240");
    const ScriptedShot shot{std::move(shots.Images.front()), std::move(shots.Output)};
    ASSERT_TRUE(CleanPicture(shot, 320, 240));
    ExpectColours(*shot.Image, {{"the blackboard", {57, 165, 1}, {40, 68, 57}, 16},
                                {"the grass left of it", {6, 168, 1}, {69, 121, 63}, 24}});
}

// A MonsterLove run from a player whose hill 1 boss has fallen, left alone after the quest card:
// the avalanche takes the ball, the Cupid turns its hearts into clay at frame 315, the results
// count them by frame 340 and wait for the player's choice at 360. The Cupid stands beside the
// clay it makes, drawn by the run's overlay camera to the widgets' scale; behind the panels the
// hill and the avalanche's rubble stay in view, never the clear colour past the hill, in a window
// of each shape.
struct ResultsWindow {
    int Width;
    int Height;
    // Where the mode panel's MonsterLove button is across the window (the panel keeps its size to
    // the window's height, centred), and how high the quest card's Continue is.
    const char* MonsterLoveX;
    const char* ContinueY;
};

void ExpectTheMonsterLoveResultsOverTheHill(const ResultsWindow& window) {
    nlohmann::json plain = nlohmann::json::parse(squelbo::test::ShopSavePlain(100));
    squelbo::HillData first(1, squelbo::LockState::Unlocked);
    first.BeastDefeatedCount = 1;
    first.MonsterloveSeenUnlocked = true;
    plain["hills"]["1"] = first.GetHash();
    // At five frames a second: the map's Play, the mode panel's MonsterLove, the card's Continue.
    const std::vector<int> frames{315, 340, 360};
    const ScriptedShots shots = ShootScriptTextAt(
        std::string("50 tap 0.5w 0.45h\n65 tap ") + window.MonsterLoveX + " 0.5h\n95 tap 0.5w " + window.ContinueY +
            "\n",
        frames, Hills::AsShipped, " --seed 6", squelbo::SaveCipher::Encipher(engine::Json::Dump(plain)),
        std::to_string(window.Width) + "x" + std::to_string(window.Height), " --fixed-frame-time 0.2");
    ASSERT_TRUE(CleanPicture({shots.Images.front(), shots.Output}, window.Width, window.Height));
    // The Cupid's place among the widgets: right of the conversion's clay, 220 units under the
    // top; the widgets keep 720 units of height, or 1280 of width on a narrower window.
    const double scale = std::min(window.Height / 720.0, window.Width / 1280.0);
    const double top = window.Height / scale / 2;
    const Window cupid{static_cast<int>(std::lround(window.Width / 2.0 + 230 * scale)),
                       static_cast<int>(std::lround(window.Height / 2.0 - (top - 220) * scale)), 20};
    EXPECT_TRUE(AnyIn(*shots.Images.front(), cupid, Tinted(48))) << "the Cupid's golden hair";
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        ASSERT_TRUE(CleanPicture({shots.Images[i], shots.Output}, window.Width, window.Height));
        EXPECT_EQ(RunClearColourPixels(*shots.Images[i]), 0) << "the camera sees past the hill";
        EXPECT_EQ(MagentaPixels(*shots.Images[i]), 0);
        // The results are up: their panels' peach backdrop covers a part of the picture.
        EXPECT_GT(ColourPixels(*shots.Images[i], {253, 202, 148}, 8), window.Width * window.Height / 40);
    }
}

// One window shape a test, so each stays a few seconds long.
TEST(ScreenshotTest, TheMonsterLoveResultsShowTheHillBehindTheirPanelsAtFourByThree) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    ExpectTheMonsterLoveResultsOverTheHill({360, 270, "0.7083w", "0.26h"});
}

TEST(ScreenshotTest, TheMonsterLoveResultsShowTheHillBehindTheirPanelsAtSixteenByNine) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    ExpectTheMonsterLoveResultsOverTheHill({480, 270, "0.65625w", "0.17h"});
}

TEST(ScreenshotTest, TheMonsterLoveResultsShowTheHillBehindTheirPanelsAtTwentyOneByNine) {
    if (!XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window test";
    }
    ExpectTheMonsterLoveResultsOverTheHill({630, 270, "0.619w", "0.17h"});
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

// Several pictures of one run: each asked frame to its own file beside the named one.
TEST(ScreenshotTest, ScreenshotAtParsesRisingFramesAndNamesAFileForEach) {
    const ParseOutcome parsed =
        ParseCommandLine({"--frames", "30", "--screenshot", "out/run.png", "--screenshot-at", "1,20,30"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_EQ(parsed.Options->ScreenshotFrames, (std::vector<int>{1, 20, 30}));
    EXPECT_EQ(ScreenshotPath("out/run.png", 20), "out/run-20.png");
    EXPECT_EQ(ScreenshotPath("/tmp/a.b/run", 7), "/tmp/a.b/run-7");
    struct Bad {
        std::vector<std::string> Arguments;
        const char* Why;
    };
    const std::vector<Bad> bad{
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", "20,10"}, "falling"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", "10,10"}, "repeated"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", "0,10"}, "frame 0"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", "10,"}, "empty item"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", ""}, "empty list"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", "1;2"}, "not a number"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at"}, "no value"},
        {{"--frames", "30", "--screenshot", "a.png", "--screenshot-at", "10,31"}, "after the last frame"},
        {{"--frames", "30", "--screenshot-at", "10"}, "no file to name the pictures"},
        {{"--screenshot", "a.png", "--screenshot-at", "10"}, "no frame count"},
    };
    for (const Bad& row : bad) {
        const ParseOutcome rejected = ParseCommandLine(row.Arguments);
        EXPECT_FALSE(rejected.Options) << row.Why;
        EXPECT_NE(rejected.Error.find("--screenshot"), std::string::npos) << row.Why << ": " << rejected.Error;
        EXPECT_EQ(rejected.Error.find('\n'), std::string::npos) << row.Why;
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
