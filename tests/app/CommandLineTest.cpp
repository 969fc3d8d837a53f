#include "app/CommandLine.h"

#include "RunCommand.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace squelbo {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    const ParseOutcome parsed = ParseCommandLine(
        {"--headless", "--frames", "300", "--seed", "42", "--data-dir", "/tmp/d", "--content", "/tmp/c"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_TRUE(parsed.Options->Headless);
    EXPECT_EQ(parsed.Options->Frames, 300);
    EXPECT_EQ(parsed.Options->Seed, 42u);
    EXPECT_EQ(parsed.Options->DataDir, "/tmp/d");
    EXPECT_EQ(parsed.Options->ContentDir, "/tmp/c");
    EXPECT_EQ(ParseCommandLine({"--seed", "18446744073709551615"}).Options->Seed,
              std::numeric_limits<std::uint64_t>::max());
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValuesWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                       {"--frames"},
                                                       {"--frames", "ten"},
                                                       {"--frames", "-1"},
                                                       {"--frames", "99999999999"},
                                                       {"--seed", "1.5"},
                                                       {"--seed", "-1"},
                                                       {"--seed", "18446744073709551616"},
                                                       {"--window", "abc"},
                                                       {"--window"},
                                                       {"--screenshot", "x.png", "--frames", "0"},
                                                       {"--data-dir", ""},
                                                       {"--input-script"},
                                                       {"--input-script", ""},
                                                       {"--fixed-frame-time"},
                                                       {"--fixed-frame-time", "0"},
                                                       {"--fixed-frame-time", "-0.02"},
                                                       {"--fixed-frame-time", "nan"},
                                                       {"--fixed-frame-time", "1e400"},
                                                       {"--fixed-frame-time", "0.34"}};
    for (const auto& arguments : bad) {
        const ParseOutcome parsed = ParseCommandLine(arguments);
        EXPECT_FALSE(parsed.Options) << arguments.front();
        EXPECT_FALSE(parsed.Error.empty());
        EXPECT_EQ(parsed.Error.find('\n'), std::string::npos);
    }
}

// The line names what was given and what would do.
TEST(CommandLineTest, ARefusalNamesTheValueAndWhatWouldDo) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> refusals = {
        {{"--window", "abc"}, "--window takes a size such as 1280x720, not 'abc'"},
        {{"--seed", "18446744073709551616"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        {{"--frames", "0", "--screenshot", "x.png"},
         "--screenshot takes the last frame's picture, so it needs --frames 1 or more, not 0"},
    };
    for (const auto& [arguments, error] : refusals) {
        EXPECT_EQ(ParseCommandLine(arguments).Error, error);
    }
}

TEST(CommandLineTest, AnInputScriptCombinesWithAFrameCountAScreenshotAndAFixedFrameTime) {
    const ParseOutcome parsed = ParseCommandLine(
        {"--frames", "90", "--screenshot", "out.png", "--input-script", "s.txt", "--fixed-frame-time", "0.02"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_EQ(parsed.Options->Frames, 90);
    EXPECT_EQ(parsed.Options->Screenshot, "out.png");
    EXPECT_EQ(parsed.Options->InputScript, "s.txt");
    EXPECT_EQ(parsed.Options->FixedFrameTime, 0.02);
    // Without a frame time of its own the script runs on the headless clock, which the game's
    // target frame rate sets.
    EXPECT_FALSE(ParseCommandLine({"--input-script", "s.txt"}).Options->FixedFrameTime);
    EXPECT_EQ(ParseCommandLine({"--fixed-frame-time", "0.333"}).Options->FixedFrameTime, 0.333);
}

TEST(CommandLineTest, DataFolderFollowsXdg) {
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), "/xdg/squelbo");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/squelbo");
}

using testsupport::OnVirtualDisplay;
using testsupport::XvfbAvailable;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// One run of the game binary: what it is asked, how it ends and what it says (once). Besides
// the game's own log it prints nothing: no lines of the libraries under it.
struct RunCase {
    const char* Name;
    std::string Arguments; // besides its own data folder and content
    int Status;
    std::string Says;
    std::size_t Errors = 0;
    bool NeedsWindow = false;
    bool WithoutGlobalScene = false;
    std::string Environment = {}; // for env(1): "-u NAME" or NAME=VALUE
    // Sent to the game alone after StopAfter seconds; it must have ended 5 seconds later.
    const char* Stop = nullptr;
    int StopAfter = 0;
    // Its exit line's simulated seconds are no more than its wall seconds.
    bool KeepsRealTime = false;
};

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.Name; }

std::string InputScriptFile(const std::string& name) { return std::string(SQUELBO_TEST_DATA_DIR) + "/input/" + name; }

class GameRunTest : public ::testing::TestWithParam<RunCase> {
protected:
    GameRunTest() {
        char pattern[] = "/tmp/squelbo-app-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            _folder = pattern;
        }
    }
    ~GameRunTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // The shipped content, or a copy of it without the global scene.
    std::string Content() const {
        if (!GetParam().WithoutGlobalScene) {
            return SQUELBO_ASSETS_DIR;
        }
        const std::filesystem::path copy = _folder / "content";
        std::filesystem::copy(SQUELBO_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        std::filesystem::remove(copy / "Scenes" / "Global.scene.json");
        return copy.string();
    }

    std::filesystem::path _folder;
};

TEST_P(GameRunTest, EndsWithTheStatusThatTellsHowItWent) {
    const RunCase& run = GetParam();
    ASSERT_FALSE(_folder.empty());
    if (run.NeedsWindow && !XvfbAvailable()) {
        GTEST_SKIP() << "xvfb-run is not on the PATH; install xvfb to run the window case";
    }
    // A run that would go on forever fails here rather than hanging the suite.
    const std::string timeout = run.Stop == nullptr ? "timeout 100"
                                                    : "timeout --foreground --preserve-status -k 5 -s " +
                                                          std::string(run.Stop) + " " + std::to_string(run.StopAfter);
    const std::string command = timeout + " env " + run.Environment + " " + std::string(SQUELBO_BINARY) +
                                " --data-dir " + (_folder / "data").string() + " --content " + Content() + " " +
                                run.Arguments;
    const auto [status, output] = test::RunCommand(run.NeedsWindow ? OnVirtualDisplay(command) : command);
    EXPECT_EQ(status, run.Status) << output;
    EXPECT_EQ(Occurrences(output, run.Says), 1u) << output;
    EXPECT_EQ(Occurrences(output, "[Error]"), run.Errors) << output;
    EXPECT_EQ(Occurrences(output, "ALSA lib") + Occurrences(output, "XDG_RUNTIME_DIR"), 0u) << output;
    if (run.KeepsRealTime) {
        double simulated = 0;
        double wall = 0;
        const std::size_t line = output.find("Ran ");
        ASSERT_NE(line, std::string::npos) << output;
        ASSERT_EQ(std::sscanf(output.c_str() + line, "Ran %*d frames, %lf simulated seconds, %lf wall seconds",
                              &simulated, &wall),
                  2)
            << output;
        EXPECT_GT(simulated, 0) << output;
        EXPECT_LE(simulated, wall + 0.05) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GameRunTest,
    ::testing::Values(
        RunCase{"FirstSceneHeadless", "--headless --frames 300 --seed 7", 0, "Ran 300 frames, "},
        RunCase{"FirstSceneMissing", "--headless --scene Missing", 1,
                "The game cannot start: its scene 'Missing' did not load.", 1},
        // Without a frame limit: the game must end by itself.
        RunCase{"GlobalSceneMissing", "--headless", 1, "The game cannot start: its scene 'Global' did not load.", 1,
                false, true},
        RunCase{"ScreenshotUnwritable", "--frames 3 --window 64x48 --screenshot /nonexistent/shot.png", 1,
                "Screenshot '/nonexistent/shot.png' couldn't be written", 1, true},
        // It fails before the first frame, not after the last.
        RunCase{"ScreenshotWithoutWindow", "--headless --frames 2000000000 --screenshot shot.png", 1,
                "No window, so no screenshot", 1},
        RunCase{"ScreenshotOfNoFrame", "--frames 0 --screenshot shot.png", 2,
                "squelbo: --screenshot takes the last frame's picture, so it needs --frames 1 or more, not 0"},
        // The source tree holds the game's content below it, not as a content folder.
        RunCase{"ContentWithoutAGame", "--headless --frames 30 --content " SQUELBO_ASSETS_DIR "/..", 1,
                "holds no game: it has no 'Settings/Variants/", 1},
        // Every save and preference change of a run would fail; it is said once and play goes on.
        RunCase{"DataFolderThatCannotBeWritten",
                "--headless --frames 400 --data-dir /dev/null/squelbo --input-script " +
                    InputScriptFile("PlayAdventure.txt"),
                0, "Data folder '/dev/null/squelbo' cannot be written (Not a directory); progress and preferences "
                   "stay in memory for this run",
                1},
        RunCase{"FramesBeyondTheLargest", "--frames 99999999999", 2,
                "--frames takes a whole number of frames from 0 to 2147483647, not '99999999999'"},
        RunCase{"BadFlag", "--frames x", 2, "--frames takes"},
        RunCase{"InputScriptReplayedHeadless",
                "--headless --scene Sample --frames 12 --input-script " + InputScriptFile("TapSamplePlay.txt"), 0,
                "Sample button clicked (1)"},
        RunCase{"InputScriptMalformed", "--headless --input-script " + InputScriptFile("Malformed.txt"), 2,
                InputScriptFile("Malformed.txt") + ":3: tap: needs a y; write 'tap X Y'"},
        RunCase{"InputScriptUnreadable", "--input-script /nonexistent/s.txt", 2,
                "squelbo: cannot read the input script '/nonexistent/s.txt': No such file or directory"},
        // The message box waits for a click that never comes; a service manager's stop ends it.
        RunCase{.Name = "StopWhileTheStartFailureShows",
                .Arguments = "--scene Nope",
                .Status = 1,
                .Says = "Scene 'Nope' couldn't be loaded",
                .Errors = 1,
                .NeedsWindow = true,
                .Stop = "TERM",
                .StopAfter = 3},
        // Without a frame count it is a person's run: real time, not as fast as it can.
        RunCase{.Name = "HeadlessInRealTime",
                .Arguments = "--headless",
                .Status = 0,
                .Says = "Ran ",
                .Stop = "INT",
                .StopAfter = 2,
                .KeepsRealTime = true},
        // SDL's try at the display starts D-Bus, which keeps a few allocations until exit.
        RunCase{.Name = "DisplayThatDoesNotAnswer",
                .Arguments = "--frames 3",
                .Status = 0,
                .Says = "squelbo: no display answers at DISPLAY=:55; running headless",
                .Environment = "-u WAYLAND_DISPLAY DISPLAY=:55 ASAN_OPTIONS=detect_leaks=0"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CommandLineTest, HelpExitsWithStatusZero) {
    EXPECT_EQ(test::RunCommand(std::string(SQUELBO_BINARY) + " --help").first, 0);
}

// The HTTP library is loaded by the first web request, which no shipped variant makes, so a start
// maps none of its libraries. The loader lists what the program needs without running it.
TEST(CommandLineTest, TheGameStartsWithoutTheHttpLibrary) {
    const auto [status, loaded] = test::RunCommand("LD_TRACE_LOADED_OBJECTS=1 " + std::string(SQUELBO_BINARY));
    EXPECT_EQ(status, 0);
    ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libcurl"), std::string::npos) << loaded;
}

// The desktop backend is opened only for a window and the HTTP library only by a web request, so
// a headless run maps none of their libraries. The loader names every one it opens, at the start
// and later.
TEST(CommandLineTest, AHeadlessRunOpensNeitherTheDesktopNorTheHttpLibraries) {
    char folder[] = "/tmp/squelbo-app-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const auto [status, opened] = test::RunCommand("LD_DEBUG=files " + std::string(SQUELBO_BINARY) +
                                                   " --headless --frames 2 --data-dir " + folder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    EXPECT_EQ(status, 0) << opened;
    ASSERT_NE(opened.find("libc.so"), std::string::npos) << opened;
    for (const char* library : {"libsquelbo_desktop", "libSDL2", "libGL", "libfreetype", "libpng", "libcurl"}) {
        EXPECT_EQ(opened.find(library), std::string::npos) << library;
    }
}

} // namespace
} // namespace squelbo
