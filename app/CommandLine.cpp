/*
 * Turns the program's arguments into launch options or a one-line error, and derives the paths and
 * the help text that go with them. ParseCommandLine walks the list once and gives up at the first
 * bad argument; a flag with a value fetches it through ValueOf, which moves the loop's own index.
 * Rules that join several options wait until the walk is over, so flags may come in any order, and
 * a repeated flag keeps its last value.
 */
#include "app/CommandLine.h"

#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

namespace squelbo {
namespace {

// Steps the caller's index onto the value, so the loop's own increment then passes over it. The
// value is taken as it stands, dashes included: "--scene --headless" asks for a scene named
// "--headless". With nothing left the index stays put.
std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, std::size_t& index) {
    if (index + 1 >= arguments.size()) {
        return std::nullopt;
    }
    return arguments[++index];
}

// "WxH", each side a positive whole number.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Only a lower-case x separates the sides, so "1280X720" is refused.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const std::optional<int> w = engine::ParseInt(text.substr(0, cross));
    const std::optional<int> h = engine::ParseInt(text.substr(cross + 1));
    if (!w || !h || *w <= 0 || *h <= 0) {
        return false;
    }
    // Written only once both sides have passed, so a refused text leaves the caller's values
    // alone.
    width = *w;
    height = *h;
    return true;
}

// The engine clamps longer frames.
double LongestFrame() { return engine::EngineConfig{}.MaxDelta; }

std::optional<double> ParseFrameTime(const std::string& text) {
    const std::optional<double> seconds = engine::ParseDoubleInvariant(text);
    // A step the engine would clamp is refused here, since the run would otherwise advance by less
    // than was asked. The limit itself is accepted.
    if (!seconds || *seconds <= 0 || *seconds > LongestFrame()) {
        return std::nullopt;
    }
    return seconds;
}

// "N1,N2,...": whole frame numbers from 1, each after the one before.
std::optional<std::vector<int>> ParseFrameList(const std::string& text) {
    std::vector<int> frames;
    std::size_t from = 0;
    // The bound includes the end of the text, so an empty list or a trailing comma still hands an
    // empty piece to ParseInt instead of passing unnoticed. For "10,20" the start goes 0, 3, 6,
    // and 6 is past the size of 5.
    while (from <= text.size()) {
        // Without a further comma find gives npos; cut to the text's size, it ends the loop after
        // this piece, where npos + 1 would wrap to 0 and start the list again.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::optional<int> frame = engine::ParseInt(text.substr(from, comma - from));
        // Strictly rising order is relied on later: CheckScreenshots takes the last entry as the
        // highest, and Program steps through the list once as frames go by, so a repeated or lower
        // number would never come up.
        if (!frame || *frame < 1 || (!frames.empty() && *frame <= frames.back())) {
            return std::nullopt;
        }
        frames.push_back(*frame);
        from = comma + 1;
    }
    return frames;
}

// Gives the first conflict found, or an empty string when the options agree. The order counts:
// Frames is known to be set before the later tests read it.
std::string CheckScreenshots(const LaunchOptions& options) {
    if (!options.ScreenshotFrames.empty() && options.Screenshot.empty()) {
        return "--screenshot-at needs --screenshot F.png to name the pictures";
    }
    if (options.Screenshot.empty()) {
        return {};
    }
    if (!options.Frames) {
        return "--screenshot needs --frames N to say which frame to take";
    }
    if (*options.Frames == 0) {
        return "--screenshot takes the last frame's picture, so it needs --frames 1 or more, not 0";
    }
    // Comparing the last entry is enough, as the list rises: 10,20,30 with --frames 25 is refused
    // because of 30.
    if (!options.ScreenshotFrames.empty() && options.ScreenshotFrames.back() > *options.Frames) {
        return "--screenshot-at asks for frame " + std::to_string(options.ScreenshotFrames.back()) +
               ", after the last of --frames " + std::to_string(*options.Frames);
    }
    return {};
}

} // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Refers to the list's element, not to the index, so the messages below still name the
        // flag after ValueOf has moved i.
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still gives an error
            // instead of the help.
            options.Help = true;
        } else if (flag == "--version") {
            options.Version = true;
        } else if (flag == "--headless") {
            options.Headless = true;
        } else if (flag == "--fullscreen") {
            options.Fullscreen = true;
        } else if (flag == "--window") {
            const std::optional<std::string> value = ValueOf(arguments, i);
            int width = 0;
            int height = 0;
            if (!value || !ParseSize(*value, width, height)) {
                return {std::nullopt, "--window takes a size such as 1280x720, not '" + value.value_or("") + "'"};
            }
            options.WindowWidth = width;
            options.WindowHeight = height;
        } else if (flag == "--screenshot" || flag == "--scene" || flag == "--input-script") {
            const std::optional<std::string> value = ValueOf(arguments, i);
            // An empty text is refused because these fields use it to mean that the option was not
            // given.
            if (!value || value->empty()) {
                return {std::nullopt, flag + (flag == "--scene" ? " needs a scene name" : " needs a file name")};
            }
            // The branch admits just three flags, so what is left at the end is --input-script.
            std::string& target = flag == "--scene"        ? options.Scene
                                  : flag == "--screenshot" ? options.Screenshot
                                                           : options.InputScript;
            target = *value;
        } else if (flag == "--fixed-frame-time") {
            const std::optional<std::string> value = ValueOf(arguments, i);
            const std::optional<double> seconds = value ? ParseFrameTime(*value) : std::nullopt;
            if (!seconds) {
                return {std::nullopt,
                        engine::Format("--fixed-frame-time takes seconds above 0 and at most {0:0.000}, not '{1}'",
                                       LongestFrame(), value.value_or(""))};
            }
            options.FixedFrameTime = seconds;
        } else if (flag == "--screenshot-at") {
            const std::optional<std::string> value = ValueOf(arguments, i);
            std::optional<std::vector<int>> frames = value ? ParseFrameList(*value) : std::nullopt;
            if (!frames) {
                return {std::nullopt, "--screenshot-at takes rising frame numbers from 1 such as 10,20,30, not '" +
                                          value.value_or("") + "'"};
            }
            options.ScreenshotFrames = std::move(*frames);
        } else if (flag == "--frames" || flag == "--seed" || flag == "--data-dir" || flag == "--content") {
            // Only a missing value is caught for all four flags; each then checks the text in its
            // own way.
            const std::optional<std::string> value = ValueOf(arguments, i);
            if (!value) {
                return {std::nullopt, flag + " needs a value"};
            }
            if (flag == "--frames") {
                const std::optional<int> frames = engine::ParseInt(*value);
                // Zero is allowed: the game starts and finishes without running a frame.
                if (!frames || *frames < 0) {
                    return {std::nullopt, "--frames takes a whole number of frames from 0 to " +
                                              std::to_string(std::numeric_limits<int>::max()) + ", not '" + *value + "'"};
                }
                options.Frames = *frames;
            } else if (flag == "--seed") {
                const std::optional<std::uint64_t> seed = engine::ParseUInt64(*value);
                if (!seed) {
                    return {std::nullopt, "--seed takes a whole number from 0 to " +
                                              std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" +
                                              *value + "'"};
                }
                // Being optional, the field tells a seed of 0 from none, and only none falls back
                // to the clock.
                options.Seed = *seed;
            } else if (value->empty()) {
                // Only the two folder flags get this far. An empty folder would read as not given
                // and quietly select the default.
                return {std::nullopt, flag + " needs a folder"};
            } else if (flag == "--data-dir") {
                options.DataDir = *value;
            } else {
                options.ContentDir = *value;
            }
        } else {
            return {std::nullopt, "unknown option '" + flag + "' (see --help)"};
        }
    }
    if (std::string error = CheckScreenshots(options); !error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    // "--headless" alone keeps real time, while "--headless --frames 600" does not. A count of 0
    // is still a count, as the test is for presence.
    options.RealTime = !options.Frames && options.InputScript.empty();
    return {options, {}};
}

// Defaults and limits are spelled out by hand here, so a change to a flag in ParseCommandLine has
// to be repeated in this text.
std::string HelpText() {
    return "Usage: squelbo [options]\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --headless       run without a window (as when no display is set or none answers)\n"
           "  --window WxH     open the window at this size (default 1280x720)\n"
           "  --fullscreen     fill the screen\n"
           "  --screenshot F   with --frames N (1 or more) and a window: write the last frame's picture\n"
           "                   to F (PNG) and exit\n"
           "  --screenshot-at N1,N2,...\n"
           "                   with --screenshot F.png: write these frames' pictures instead, to F-N1.png,\n"
           "                   F-N2.png and so on (each frame from 1 to --frames N, in rising order)\n"
           "                   (with --input-script or --fixed-frame-time, a run that takes pictures\n"
           "                   runs its frames back to back rather than at the frame rate)\n"
           "  --scene NAME     start with this scene instead of the game's first\n"
           "  --frames N       stop after N frames; headless, they run on the fixed clock as fast as\n"
           "                   they can (without --frames a headless run keeps real time, as a window does)\n"
           "  --seed S         seed the random generator with S, from 0 to 18446744073709551615\n"
           "                   (default: from the clock)\n"
           "  --data-dir DIR   folder for the save file and preferences; when it cannot be written they\n"
           "                   stay in memory (default: $XDG_DATA_HOME/squelbo or ~/.local/share/squelbo)\n"
           "  --content DIR    content folder to load scenes and assets from, laid out as the built-in\n"
           "                   assets are (default: those)\n"
           "  --input-script F replay the timed input in F over the device's own (the README has the format);\n"
           "                   the frames then run on the fixed clock, headless as fast as they can\n"
           "  --fixed-frame-time S\n"
           "                   advance game time by exactly S seconds each frame, with a window too\n"
           "                   (default: a window, and a headless run without --frames or --input-script,\n"
           "                   follow the wall clock; the others advance one frame at the game's target\n"
           "                   frame rate, 1/60 s until it sets one)\n";
}

// Changes only the last part of the path: "out/shot.png" with frame 10 gives "out/shot-10.png",
// and "shot" without an extension gives "shot-10".
std::string ScreenshotPath(const std::string& screenshot, int frame) {
    const std::filesystem::path path(screenshot);
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + "-" + std::to_string(frame) + path.extension().string());
    return numbered.string();
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; used as it is, it would put the folder at
    // the file system's root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/squelbo";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/squelbo";
    }
    // With neither variable the folder is relative, so it depends on the directory the program is
    // started from.
    return "squelbo-data";
}

} // namespace squelbo
