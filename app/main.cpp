#include "app/CommandLine.h"
#include "app/SampleButton.h"
#include "app/SampleSpinner.h"
#include "foundation/PhysicsLayers.h"

#include "engine/content/TypeList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/DesktopDisplay.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/modules/EngineModules.h"
#include "engine/services/Platform.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "engine/text/Language.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// The built-in content: beside the executable when installed, else the source tree's.
std::string DefaultContentDir() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = executable.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) {
            return beside.string();
        }
    }
    return SQUELBO_ASSETS_DIR;
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const squelbo::ParseOutcome parsed = squelbo::ParseCommandLine(arguments);
    if (!parsed.Options) {
        std::fprintf(stderr, "squelbo: %s\n", parsed.Error.c_str());
        return 2;
    }
    const squelbo::LaunchOptions& options = *parsed.Options;
    if (options.Help) {
        std::fputs(squelbo::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("squelbo %s\n", SQUELBO_VERSION);
        return 0;
    }
    // The window needs a display; without one the game runs headless with a one-line notice.
    bool windowed = !options.Headless;
    if (windowed) {
        std::string reason;
        if (!engine::desktop::DisplayAvailable(reason)) {
            std::fprintf(stderr, "squelbo: %s; running headless\n", reason.c_str());
            windowed = false;
        }
    }

    engine::TypeList::RegisterAll();
    squelbo::SampleSpinner::Register();
    squelbo::SampleButton::Register();

    engine::EngineConfig config;
    config.Headless = !windowed;
    config.ContentRoot = options.ContentDir.empty() ? DefaultContentDir() : options.ContentDir;
    config.FirstScene = options.Scene.empty() ? "Boot" : options.Scene;
    config.DefaultFont = "Fonts/DejaVuSans-Bold";
    config.DataFolder = options.DataDir.empty() ? squelbo::DefaultDataDir() : options.DataDir;
    config.Seed = options.Seed.value_or(ClockSeed());
    // Headless runs are reproducible: the device language only counts with a window.
    config.SystemLanguage = !windowed ? "English" : engine::DeviceLanguageFromLocaleEnv();
    config.LayerNames = squelbo::PhysicsLayers::Names();
    engine::Files::EnsureDirectory(config.DataFolder);
    engine::Preferences::UseMemory();
    engine::Platform::SetBundleIdentifier("com.squelbo.game");

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    // Made before the engine, so it closes the window and the sound device after the engine
    // has shut down.
    engine::desktop::DesktopBackend desktop;
    if (windowed) {
        desktop.StartSound();
    }
    engine::Engine engine;
    engine::RegisterEngineTypes();
    engine::InstallEngineSystems(engine);
    if (!engine.Init(config)) {
        return 1;
    }
    if (windowed) {
        engine::desktop::DesktopOptions desktopOptions;
        desktopOptions.Window.Title = "Squelbo";
        desktopOptions.Window.Width = options.WindowWidth.value_or(desktopOptions.Window.Width);
        desktopOptions.Window.Height = options.WindowHeight.value_or(desktopOptions.Window.Height);
        desktopOptions.Window.Fullscreen = options.Fullscreen;
        windowed = desktop.Install(engine, desktopOptions);
    }
    const bool screenshotMissed = !options.Screenshot.empty() && !windowed;
    if (screenshotMissed) {
        engine::LogError("No window, so no screenshot: " + options.Screenshot + " is not written");
    }
    int frames = 0;
    while (!engine.HasQuit() && interrupted == 0 && (!options.Frames || frames < *options.Frames)) {
        if (windowed && !options.Screenshot.empty() && frames + 1 == *options.Frames) {
            desktop.Renderer()->CaptureNextFrame(options.Screenshot);
        }
        frames += engine.Run(1);
    }
    const double simulated = engine::Time::Current().Time;
    const double wall = engine.WallSeconds();
    engine.Shutdown();
    std::printf("%s\n", engine::Format("Ran {0} frames, {1:0.000} simulated seconds, {2:0.000} wall seconds", frames,
                                       simulated, wall)
                            .c_str());
    return screenshotMissed ? 1 : 0;
}
