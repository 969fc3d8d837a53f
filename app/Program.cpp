#include "app/Program.h"

#include "app/SampleButton.h"
#include "app/SamplePanelOpener.h"
#include "app/SampleSpinner.h"
#include "foundation/BuildDetails.h"
#include "foundation/PhysicsLayers.h"
#include "shell/MetaGameController.h"

#include "engine/content/TypeList.h"
#include "engine/core/Log.h"
#include "engine/input/InputReplay.h"
#include "engine/modules/DesktopModule.h"
#include "engine/modules/EngineModules.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/Platform.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Language.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace squelbo {
namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Whether the content folder has a file for the item: its path below the root, with an extension.
bool HasContentItem(const std::filesystem::path& root, const std::string& item) {
    const std::filesystem::path path = root / item;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        if (entry.is_regular_file(error) && entry.path().stem() == path.filename()) {
            return true;
        }
    }
    return false;
}

// The save and the preferences live in the data folder. One that cannot be made or written is
// said once here, and the game keeps its progress in memory rather than fail at every write.
bool PrepareDataFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && ::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = std::error_code(errno, std::generic_category());
    }
    if (!error) {
        return true;
    }
    engine::LogError("Data folder '" + folder + "' cannot be written (" + error.message() +
                     "); progress and preferences stay in memory for this run");
    return false;
}

std::unique_ptr<engine::DesktopHost> OpenDesktop(bool windowed) {
    if (!windowed) {
        return nullptr;
    }
    std::string error;
    std::unique_ptr<engine::DesktopHost> desktop = engine::DesktopModule::Create(error);
    if (desktop == nullptr) {
        engine::LogError("No window: " + error + "; running headless");
    }
    return desktop;
}

} // namespace

Program::Program(LaunchOptions options, bool windowed) : Program(std::move(options), OpenDesktop(windowed)) {}

Program::Program(LaunchOptions options, std::unique_ptr<engine::DesktopHost> desktop)
    : _options(std::move(options)), _windowed(desktop != nullptr), _desktop(std::move(desktop)) {}

Program::~Program() { Finish(); }

std::string Program::PreferencesPath(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder) / PreferencesFileName).string();
}

std::string Program::AnalyticsPath(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder) / AnalyticsFileName).string();
}

engine::EngineConfig Program::Config() const {
    engine::EngineConfig config;
    config.Headless = !_windowed;
    config.ContentRoot = _options.ContentDir;
    config.FirstScene = _options.Scene.empty() ? std::string(FirstScene) : _options.Scene;
    config.DefaultFont = "Fonts/DejaVuSans-Bold";
    config.DataFolder = _options.DataDir.empty() ? DefaultDataDir() : _options.DataDir;
    config.Seed = _options.Seed.value_or(ClockSeed());
    // A replayed script names frames, so each frame must mean the same game time on any machine.
    config.FixedClock = _options.FixedFrameTime || !_options.InputScript.empty();
    config.FrameDelta = _options.FixedFrameTime.value_or(0);
    config.RealTime = _options.RealTime;
    // A scripted run that takes pictures and exits is a capture: nobody watches it in real time.
    config.BackToBack = !_options.Screenshot.empty();
    // With a window or without, the device speaks the locale's language, so a headless run
    // shows the texts a window would.
    config.SystemLanguage = engine::DeviceLanguageFromLocaleEnv();
    config.LayerNames = PhysicsLayers::Names();
    return config;
}

bool Program::ContentHoldsTheGame() const {
    const std::string variant = BuildDetails::Variant();
    if (!_options.Scene.empty() || variant.empty()) {
        return true;
    }
    // The game's start reads the build's settings first. A folder without them holds no game, and
    // starting it anyway would only give an error for every item it lacks.
    const std::string settings = BuildDetails::SettingsPath(variant);
    if (HasContentItem(_options.ContentDir, settings)) {
        return true;
    }
    engine::LogError("Content folder '" + _options.ContentDir + "' holds no game: it has no '" + settings + "'");
    return false;
}

bool Program::ScreenshotPossible() const {
    if (_options.Screenshot.empty() || _windowed) {
        return true;
    }
    engine::LogError("No window, so no screenshot: " + _options.Screenshot + " is not written");
    return false;
}

bool Program::Start() {
    // Before anything starts: a run that cannot do what it is asked ends at once.
    if (!ContentHoldsTheGame() || !ScreenshotPossible()) {
        return false;
    }
    engine::TypeList::RegisterAll();
    SampleSpinner::Register();
    SampleButton::Register();
    SamplePanelOpener::Register();
    engine::EngineConfig config = Config();
    config.DataFolderWritable = PrepareDataFolder(config.DataFolder);
    engine::Preferences::UseFile(PreferencesPath(config.DataFolder), config.DataFolderWritable);
    // Play is recorded to a local file and sent nowhere. A folder that cannot be written was said
    // once above; the sink would only say it again, so the events go to the null sink then.
    if (config.DataFolderWritable) {
        engine::Analytics::SetSink(std::make_shared<engine::JsonLinesAnalyticsSink>(AnalyticsPath(config.DataFolder)));
    }
    engine::Platform::SetBundleIdentifier(std::string(BundleIdentifier));
    if (_windowed) {
        // Before the first scene, so that its sounds already reach the mixer and a failure to
        // load it shows in a message box.
        _desktop->StartSound();
        _desktop->InstallServices();
    }
    engine::RegisterEngineTypes();
    engine::InstallEngineSystems(_engine);
    if (!_engine.Init(config)) {
        MetaGameController::CannotStart(config.FirstScene);
        return false;
    }
    if (_windowed) {
        engine::WindowSettings window;
        window.Title = Title;
        window.Width = _options.WindowWidth.value_or(window.Width);
        window.Height = _options.WindowHeight.value_or(window.Height);
        window.Fullscreen = _options.Fullscreen;
        _windowed = _desktop->Install(_engine, window);
    }
    // The window may not have opened after all.
    if (!ScreenshotPossible()) {
        return false;
    }
    if (_windowed && config.BackToBack && config.FixedClock) {
        _desktop->SetDrawOnlyCaptures(true);
    }
    _started = true;
    if (_script) {
        engine::InputReplay::Attach(_engine, *_script, _windowed ? _desktop->Input() : nullptr);
    }
    return true;
}

bool Program::RunFrame() {
    const auto limitReached = [this] { return _options.Frames && _frames >= *_options.Frames; };
    if (_engine.HasQuit() || limitReached()) {
        return false;
    }
    if (_windowed && _screenshotsTaken < ScreenshotsAsked() && _frames + 1 == ScreenshotFrame(_screenshotsTaken)) {
        _desktop->CaptureNextFrame(ScreenshotFile(_screenshotsTaken));
        ++_screenshotsTaken;
    }
    _frames += _engine.Run(1);
    return !_engine.HasQuit() && !limitReached();
}

int Program::ScreenshotsAsked() const {
    if (_options.Screenshot.empty()) {
        return 0;
    }
    return _options.ScreenshotFrames.empty() ? 1 : static_cast<int>(_options.ScreenshotFrames.size());
}

int Program::ScreenshotFrame(int index) const {
    return _options.ScreenshotFrames.empty() ? _options.Frames.value_or(0)
                                             : _options.ScreenshotFrames[static_cast<std::size_t>(index)];
}

std::string Program::ScreenshotFile(int index) const {
    return _options.ScreenshotFrames.empty() ? _options.Screenshot
                                             : ScreenshotPath(_options.Screenshot, ScreenshotFrame(index));
}

bool Program::ScreenshotWritten() const {
    if (_screenshotsTaken < ScreenshotsAsked()) {
        engine::LogError("Stopped before frame " + std::to_string(ScreenshotFrame(_screenshotsTaken)) +
                         ", so no screenshot: " + ScreenshotFile(_screenshotsTaken) + " is not written");
        return false;
    }
    return !_desktop->CaptureFailed();
}

int Program::Finish() {
    if (std::exchange(_finished, true)) {
        return _exitStatus;
    }
    if (!_started) {
        _exitStatus = 1;
    } else {
        _engine.NotifyAppQuit();
        _exitStatus = _engine.ExitStatus();
        if (!_options.Screenshot.empty() && !ScreenshotWritten() && _exitStatus == 0) {
            _exitStatus = 1;
        }
    }
    _engine.Shutdown();
    engine::Preferences::UseMemory();
    // The engine's shutdown has dropped the sink already, unless it never started; dropping it
    // writes the lines still queued.
    engine::Analytics::SetSink(nullptr);
    return _exitStatus;
}

} // namespace squelbo
