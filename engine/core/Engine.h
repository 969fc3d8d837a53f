#pragma once

#include "engine/core/DateTimeUtc.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The settings of one run. The engine reads its own; the systems read theirs in OnInit (the
// content system: ContentRoot, FirstScene, SceneLatency).
struct EngineConfig {
    bool Headless = true;
    std::string ContentRoot;
    std::string FirstScene;
    int ScreenWidth = 1280;
    int ScreenHeight = 720;
    float Dpi = 160;
    // Frames advance by a fixed delta rather than the wall clock, with a window too; headless
    // runs do unless RealTime. A fixed frame delta (FrameDelta) implies it.
    bool FixedClock = false;
    // Headless frames keep real time as a window's do: their delta follows the wall clock (unless
    // the clock is fixed) and each waits out the target frame rate. Off, headless frames run on
    // the fixed clock as fast as they can.
    bool RealTime = false;
    // On the fixed clock, frames run as fast as they can with a window too: a run that only
    // takes pictures has nobody to keep time for. Without the fixed clock it has no effect.
    bool BackToBack = false;
    // The fixed delta; 0 takes 1 / target frame rate (1/60 until a rate is set).
    double FrameDelta = 0;
    double FixedStep = 0.02;
    double MaxDelta = 1.0 / 3.0;
    int SceneLatency = 1;
    std::uint64_t Seed = 1;
    std::optional<DateTimeUtc> UtcStart; // none: the system clock
    // Becomes Application::DataFolder; the program makes sure it exists, or says once that it
    // cannot be written and clears DataFolderWritable.
    std::string DataFolder;
    bool DataFolderWritable = true;
    std::string SystemLanguage = "English";
    std::vector<std::string> InstalledFonts;
    // Content path of a bundled font that stands in for fonts the device does not have.
    std::string DefaultFont;
    // The physics layers scenes may name; a game passes its own.
    std::vector<std::pair<int, std::string>> LayerNames = {{0, "Default"}};
    bool Rethrow = false;
};

// The frame loop. One frame, in order: clocks; platform events, input, main-thread work; due
// scene loads; starts; fixed steps (starts, fixed calls, trigger pass each); starts, widget
// dispatch, frame calls; routines and delayed calls; animation; starts, late calls; debug GUI;
// rendering; end-of-frame routines; destruction pass and quit (with its notification).
//
// The engine itself knows only its world and clocks: the program that assembles it adds the
// systems (content, input, widgets, rendering, ...) that fill the frame's steps.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Starts the clocks and the world, then runs the systems' OnInit in order (the content
    // system loads the first scene synchronously); false (with an error logged) when one fails.
    bool Init(EngineConfig config);
    void RunFrame();
    // Runs frames until quit, or until maxFrames frames have run.
    int Run(std::optional<int> maxFrames = std::nullopt);
    // Destroys every object with full callbacks and resets the engine's statics.
    void Shutdown();

    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return _targetFrameRate; }
    // The program exits with the status (see Application::Quit).
    void RequestQuit(int exitStatus = 0);
    bool HasQuit() const { return _quit; }
    // The status of the quit request the engine carried out; 0 until then. Kept after Shutdown.
    int ExitStatus() const { return _exitStatus; }
    // Tells every live, enabled component that the program is about to quit (OnAppQuit), at
    // once and once per run, before anything is torn down. The frame that carries out a quit
    // request does this at its end; a program that stops for another reason (a signal, a frame
    // limit) calls it before Shutdown. Shutdown alone never does, so tests tear down quietly.
    void NotifyAppQuit();
    int FrameCount() const;
    // Overrides the delta of the next frame only (never 0).
    void SetNextDelta(double seconds) { _nextDelta = seconds; }
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }
    // Delivered to components in the next frame's platform-event step.
    void NotifyAppPause(bool paused) { _pendingPause = paused; }

    // A system of a kind already added replaces it, keeping its place in the order.
    void AddSystem(std::shared_ptr<EngineSystem> system);
    const EngineConfig& Config() const { return _config; }
    World& GetWorld() { return _world; }
    double WallSeconds() const;

private:
    // A window's frames, and headless ones in real time: paced at the target frame rate.
    bool Paced() const {
        return (!_config.Headless || _config.RealTime) && !(_config.BackToBack && _config.FixedClock);
    }
    double NextDelta();
    void RunFixedSteps();
    template <class F>
    void ForSystems(F&& hook);

    EngineConfig _config;
    World _world;
    std::vector<std::shared_ptr<EngineSystem>> _systems;
    std::optional<double> _nextDelta;
    std::optional<bool> _pendingPause;
    int _targetFrameRate = 0;
    int _fixedStepsLastFrame = 0;
    bool _quit = false;
    bool _quitNotified = false;
    int _exitStatus = 0;
    bool _initialised = false;
    double _startWall = 0;
    // When the previous frame's delta was taken; paced frames run on the wall clock.
    std::optional<double> _lastDeltaWall;
};

} // namespace engine
