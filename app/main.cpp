#include "app/CommandLine.h"
#include "app/SampleButton.h"
#include "app/SampleSpinner.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "engine/text/Language.h"
#include "shell/GameTypes.h"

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
    if (!options.Headless) {
        std::fprintf(stderr, "squelbo: no desktop window in this build yet; running headless\n");
    }

    squelbo::RegisterGameTypes();
    squelbo::SampleSpinner::Register();
    squelbo::SampleButton::Register();

    engine::EngineConfig config;
    config.Headless = true;
    config.ContentRoot = options.ContentDir.empty() ? DefaultContentDir() : options.ContentDir;
    config.FirstScene = "Boot";
    config.DefaultFont = "Fonts/DejaVuSans-Bold";
    config.DataFolder = options.DataDir.empty() ? squelbo::DefaultDataDir() : options.DataDir;
    config.Seed = options.Seed.value_or(ClockSeed());
    // Headless runs are reproducible: the device language only counts with a window.
    config.SystemLanguage = options.Headless ? "English" : engine::DeviceLanguageFromLocaleEnv();
    engine::Preferences::UseMemory();

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    engine::Engine engine;
    if (!engine.Init(config)) {
        return 1;
    }
    int frames = 0;
    while (!engine.HasQuit() && interrupted == 0 && (!options.Frames || frames < *options.Frames)) {
        frames += engine.Run(1);
    }
    const double simulated = engine::Time::Current().Time;
    const double wall = engine.WallSeconds();
    engine.Shutdown();
    std::printf("%s\n", engine::Format("Ran {0} frames, {1:0.000} simulated seconds, {2:0.000} wall seconds", frames,
                                       simulated, wall)
                            .c_str());
    return 0;
}
