#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace squelbo {

// What the command line asks of the game.
struct LaunchOptions {
    bool Help = false;
    bool Version = false;
    bool Headless = false;
    std::optional<int> Frames;
    std::optional<std::uint64_t> Seed;
    std::string DataDir;
    std::string ContentDir;
    // Window size in pixels; the default when not given.
    std::optional<int> WindowWidth;
    std::optional<int> WindowHeight;
    bool Fullscreen = false;
    // Where to write the last frame's picture (with a window only).
    std::string Screenshot;
    // With these, the pictures of these frames instead, in rising order, each to its own file
    // (ScreenshotPath): one process serves several pictures of a long run.
    std::vector<int> ScreenshotFrames;
    // The scene to start with instead of the game's first one.
    std::string Scene;
    // A file of timed input to replay over the device's own; it puts the frames on a fixed clock.
    std::string InputScript;
    // Game seconds per frame, with a window too. None: a window's frames follow the wall clock,
    // unless an input script fixes them at the headless rate (one frame at the target frame rate).
    std::optional<double> FixedFrameTime;
    // A person's run, with neither a frame count nor an input script: headless too, its frames
    // keep to the wall clock as a window's do. Other headless runs go as fast as they can.
    bool RealTime = false;
};

struct ParseOutcome {
    std::optional<LaunchOptions> Options;
    std::string Error; // one line, set when Options is empty
};

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments);
// Frame N's picture of several: "shot.png" becomes "shot-N.png".
std::string ScreenshotPath(const std::string& screenshot, int frame);
std::string HelpText();
// $XDG_DATA_HOME/squelbo, else ~/.local/share/squelbo, else ./squelbo-data.
std::string DefaultDataDir();

} // namespace squelbo
