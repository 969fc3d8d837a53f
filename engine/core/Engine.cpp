/*
 * Sets up, drives and tears down the frame loop. Init stores the configuration, resets the clocks
 * and settings and then starts the systems; Run repeats RunFrame until a quit or its frame limit.
 * RunFrame advances the shared Time state once, then leads the systems and the world through a
 * fixed order: platform events and input, scene loads, starts, fixed steps, frame callbacks,
 * routines, animation, late frame, drawing and, last, destruction. A quit request is acted on only
 * after that, so the frame in which it was made still completes.
 */
#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <typeinfo>

namespace engine {
namespace {

Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

Engine::Engine() {
    // The first engine made stays current; one made while it lives does not take its place.
    if (CurrentEngine() == nullptr) {
        CurrentEngine() = this;
    }
}

Engine::~Engine() {
    Shutdown();
    if (CurrentEngine() == this) {
        CurrentEngine() = nullptr;
    }
}

Engine* Engine::Current() { return CurrentEngine(); }

bool Engine::Init(EngineConfig config) {
    _config = std::move(config);
    _startWall = SteadySeconds();
    Time::Reset();
    Time::Current().FixedDelta = _config.FixedStep;
    Random::Seed(_config.Seed);
    if (_config.UtcStart) {
        UtcClock::SetFixed(*_config.UtcStart);
    } else {
        UtcClock::UseSystemClock();
    }
    Application::SetScreen(_config.ScreenWidth, _config.ScreenHeight, _config.Dpi);
    Application::SetSystemLanguage(_config.SystemLanguage);
    Application::SetDataFolder(_config.DataFolder);
    Application::SetDataFolderWritable(_config.DataFolderWritable);
    _world.SetLayerNames(_config.LayerNames);
    _world.SetRethrow(_config.Rethrow);
    // Set before the systems start, so that when one of them fails, Shutdown still does its work
    // for those already started.
    _initialised = true;
    // A copy: a system may add others as it starts.
    const std::vector<std::shared_ptr<EngineSystem>> systems = _systems;
    for (const auto& system : systems) {
        if (!system->OnInit(_config)) {
            return false;
        }
    }
    return true;
}

void Engine::SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

void Engine::RequestQuit(int exitStatus) { Application::Quit(exitStatus); }

void Engine::NotifyAppQuit() {
    // The flag is set before any callback runs, so a handler that gets back here returns at once.
    // A call before Init leaves it unset, and the later notice still goes out.
    if (!_initialised || std::exchange(_quitNotified, true)) {
        return;
    }
    _world.SetPhaseName("AppQuit");
    _world.RunAppQuit();
}

int Engine::FrameCount() const { return Time::FrameCount(); }

// One system of each kind: adding another of a kind replaces the first in its place.
void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
    const EngineSystem& added = *system;
    for (auto& existing : _systems) {
        const EngineSystem& present = *existing;
        // typeid is applied to references to get the objects' real types rather than the common
        // base.
        if (typeid(present) == typeid(added)) {
            existing = std::move(system);
            return;
        }
    }
    _systems.push_back(std::move(system));
}

template <class F>
void Engine::ForSystems(F&& hook) {
    // A hook must not add a system of a new kind: growing the vector would invalidate this loop.
    // Init walks a copy for that reason.
    for (const auto& system : _systems) {
        hook(*system);
    }
}

// The first source that applies wins: a one-time override, the configured delta, the measured time
// since the last paced frame, then the nominal frame length. The first paced frame has nothing to
// measure from, so it takes the nominal one, 1/60 when no target rate is set.
double Engine::NextDelta() {
    double delta = 0;
    if (_nextDelta) {
        delta = *std::exchange(_nextDelta, std::nullopt);
    } else if (_config.FrameDelta > 0) {
        delta = _config.FrameDelta;
    } else if (Paced() && !_config.FixedClock && _lastDeltaWall) {
        delta = SteadySeconds() - *_lastDeltaWall;
    } else {
        delta = 1.0 / (_targetFrameRate > 0 ? _targetFrameRate : 60);
    }
    if (Paced()) {
        // Recorded even when the delta came from elsewhere, so the next measurement covers one
        // frame and not several.
        _lastDeltaWall = SteadySeconds();
    }
    // Never 0: game code divides by the frame time.
    if (!(delta > 0)) {
        // The negated test lets NaN in here too, which delta <= 0 would miss.
        delta = 1.0 / 60;
    }
    return delta > _config.MaxDelta ? _config.MaxDelta : delta;
}

void Engine::RunFixedSteps() {
    Time::State& clock = Time::Current();
    _fixedStepsLastFrame = 0;
    // Tolerance so that equal sums of frame deltas and steps count as reached.
    constexpr double tolerance = 1e-9;
    // The tolerance keeps a quotient such as 4.9999999999 from being cut down to 4. At least one
    // step is allowed, even when a step is longer than MaxDelta.
    const int maxSteps = std::max(1, static_cast<int>(_config.MaxDelta / clock.FixedDelta + tolerance));
    while (clock.FixedTime + clock.FixedDelta <= clock.Time + tolerance) {
        // With Time at 10, FixedTime at 9 and a step of 0.02, FixedTime jumps to 9.98, so one step
        // stays due for the next frame.
        if (_fixedStepsLastFrame == maxSteps) {
            // Too far behind: drop the backlog rather than spiral.
            clock.FixedTime = std::max(clock.FixedTime, clock.Time - clock.FixedDelta);
            break;
        }
        clock.FixedTime += clock.FixedDelta;
        clock.InFixedStep = true;
        _world.SetPhaseName("FixedStep");
        _world.FlushStarts();
        _world.RunPhase(Phase::FixedStep);
        ForSystems([](EngineSystem& system) { system.OnTriggerPass(); });
        clock.InFixedStep = false;
        ++_fixedStepsLastFrame;
    }
}

void Engine::RunFrame() {
    Time::State& clock = Time::Current();
    const double unscaled = NextDelta();
    clock.Frame += 1;
    clock.UnscaledDelta = unscaled;
    clock.UnscaledTime += unscaled;
    // A scale of 0 stops Time, and with it the build-up of fixed steps, while UnscaledTime runs
    // on.
    clock.Delta = unscaled * clock.Scale;
    clock.Time += clock.Delta;

    _world.SetPhaseName("Platform");
    ForSystems([](EngineSystem& system) { system.OnPlatformEvents(); });
    if (_pendingPause) {
        // Emptied before the callbacks run, so a pause change requested by one of them is kept for
        // the next frame.
        _world.RunAppPause(*std::exchange(_pendingPause, std::nullopt));
    }
    ForSystems([](EngineSystem& system) { system.OnInputSnapshot(); });
    MainThreadQueue::Drain();

    _world.SetPhaseName("SceneLoad");
    ForSystems([](EngineSystem& system) { system.OnSceneLoads(); });
    _world.SetPhaseName("Start");
    _world.FlushStarts();
    RunFixedSteps();

    _world.SetPhaseName("Frame");
    _world.FlushStarts();
    ForSystems([](EngineSystem& system) { system.OnWidgetDispatch(); });
    _world.RunPhase(Phase::Frame);

    _world.SetPhaseName("Routines");
    _world.RunRoutines();
    _world.SetPhaseName("Animation");
    ForSystems([](EngineSystem& system) { system.OnAnimationPass(); });

    _world.SetPhaseName("LateFrame");
    _world.FlushStarts();
    _world.RunPhase(Phase::LateFrame);

    _world.SetPhaseName("DebugGui");
    _world.RunPhase(Phase::DebugGui);
    ForSystems([](EngineSystem& system) { system.OnDebugGui(); });
    _world.SetPhaseName("Render");
    ForSystems([](EngineSystem& system) { system.OnRender(); });

    _world.SetPhaseName("EndOfFrame");
    _world.RunEndOfFrameRoutines();
    _world.SetPhaseName("Destroy");
    _world.RunDestructionPass();
    if (Application::QuitRequested()) {
        _quit = true;
        _exitStatus = Application::ExitStatus();
        NotifyAppQuit();
    }
}

int Engine::Run(std::optional<int> maxFrames) {
    int frames = 0;
    while (!_quit && (!maxFrames || frames < *maxFrames)) {
        const double frameStart = SteadySeconds();
        RunFrame();
        ++frames;
        if (Paced() && _targetFrameRate > 0) {
            // At a target of 60, a frame that took 10 ms sleeps for about 6.7 ms.
            const double remaining = 1.0 / _targetFrameRate - (SteadySeconds() - frameStart);
            if (remaining > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
            }
        }
    }
    return frames;
}

double Engine::WallSeconds() const { return SteadySeconds() - _startWall; }

void Engine::Shutdown() {
    if (!_initialised) {
        return;
    }
    // Cleared first, so the destructor's call after an explicit Shutdown does nothing.
    _initialised = false;
    ForSystems([](EngineSystem& system) { system.OnTeardown(); });
    // The systems hear OnTeardown while the world still stands and OnShutdown once it has been
    // torn down; only then are they released.
    _world.Teardown();
    ForSystems([](EngineSystem& system) { system.OnShutdown(); });
    _systems.clear();
    MainThreadQueue::Clear();
    StaticReset::ResetAll();
    Application::Reset();
}

} // namespace engine
