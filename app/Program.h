#pragma once

#include "app/CommandLine.h"

#include "engine/core/Engine.h"
#include "engine/modules/DesktopHost.h"
#include "engine/input/InputScript.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace squelbo {

// The game as the executable runs it: the engine assembled with every engine system and the
// game's types and layers, the preferences and the analytics lines kept in files of the data
// folder, and the desktop
// (window, sound, message boxes) when a window is wanted.
class Program {
public:
    static constexpr std::string_view Title = "Squelbo";
    // The same package the build settings name (SystemPrompt::RatingURL), so the store page and the
    // review flow are keyed alike.
    static constexpr std::string_view BundleIdentifier = "net.squelbo.squelbo";
    static constexpr std::string_view FirstScene = "Boot";
    static constexpr std::string_view PreferencesFileName = "preferences.json";
    static constexpr std::string_view AnalyticsFileName = "analytics.jsonl";

    // A windowed program opens the desktop backend itself; one that cannot runs headless.
    Program(LaunchOptions options, bool windowed);
    // The desktop given, or none for a headless run.
    Program(LaunchOptions options, std::unique_ptr<engine::DesktopHost> desktop);
    // Finishes the run when Finish has not.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Replays the script over the device's input from the first frame; call before Start.
    void ReplayInput(engine::InputScript script) { _script = std::move(script); }
    // Starts the engine on the first scene, then opens the window. False, once the reason is
    // said, when the run cannot start: the content folder holds no game, a screenshot is asked
    // for without a window, or the first scene cannot be loaded (shown too, with a window).
    bool Start();
    // Runs one frame; false once the engine has quit or the frame limit is reached.
    bool RunFrame();
    // Tells the game that the program quits, so it writes what it must, shuts the engine down
    // and gives the exit status: the quit request's, or 1 for a screenshot not written.
    // A program that did not start gives 1.
    int Finish();

    engine::Engine& GetEngine() { return _engine; }
    int Frames() const { return _frames; }
    bool Windowed() const { return _windowed; }
    static std::string PreferencesPath(const std::string& dataFolder);
    static std::string AnalyticsPath(const std::string& dataFolder);

private:
    engine::EngineConfig Config() const;
    bool ContentHoldsTheGame() const;
    // False, with an error, when a screenshot is asked for and there is no window.
    bool ScreenshotPossible() const;
    bool ScreenshotWritten() const;
    // The pictures asked for, in the order they are taken: each one's frame and file.
    int ScreenshotsAsked() const;
    int ScreenshotFrame(int index) const;
    std::string ScreenshotFile(int index) const;

    LaunchOptions _options;
    bool _windowed;
    std::optional<engine::InputScript> _script;
    // Made before the engine, so it closes the window and the sound device after the engine has
    // shut down.
    std::unique_ptr<engine::DesktopHost> _desktop;
    engine::Engine _engine;
    int _frames = 0;
    bool _started = false;
    int _screenshotsTaken = 0;
    bool _finished = false;
    int _exitStatus = 0;
};

} // namespace squelbo
