#pragma once

#include "engine/content/SceneManager.h"
#include "engine/core/AsyncOp.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class Collider;
class Object;
} // namespace engine

namespace squelbo {

class SplashScreen;

// Brings the world map up: loads its scene on the first entry, resets and runs the world-map
// and prize-machine managers on every entry, gates play requests and closes the map down before
// a run.
class FrontendController final : public engine::Component {
public:
    enum class State { NotStarted = 0, Loading = 1, ResettingForRun = 2, Running = 3 };

    static constexpr float ResetForRunTime = 0.75f;

    static FrontendController* Instance() { return _instance.Get(); }

    // A play request passed its gates.
    static inline engine::Event<> PlayPressedEvent;
    // The world-map scene has loaded and its manager has initialised.
    static inline engine::Event<> FrontendLoaded;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Loads the world-map scene, or resets it when it is still loaded.
    void StartUp();
    void StartLoading();
    void CloseDown();
    void PressedPlay() { PlayRequested = true; }
    void ReadyToStartFrontend() { ResetForRun(); }

    // Makes a 3-D button pickable by the map's rays: its collider (or a mesh collider from its
    // mesh filter) turns solid and the object goes on `layer`.
    static void MakeObjectInteractive(engine::Object& object, int layer);

    bool Loaded() const { return _loaded; }
    State CurrentState() const { return _currentState; }

    bool PlayRequested = false;

private:
    engine::Routine LoadAsync();
    void UpdateLoading();
    void UpdateResetting();
    void UpdateRunning();
    static bool AnyTutorialShowing();
    static engine::Collider* AddMeshCollider(engine::Object& object);
    void ResetForRun();
    void Run();
    void SplashScreenFinished();
    void StopWaitingForSplash();

    State _currentState = State::NotStarted;
    bool _loaded = false;
    std::optional<engine::AsyncOp<engine::Scene>> _sceneLoader;
    float _runTime = 0;
    // The once-per-entry steps after loading: raise FrontendLoaded, then wait for the splash.
    bool _waitingForSplash = false;
    bool _reportedMissingManager = false;
    engine::Ref<SplashScreen> _splash;
    engine::Connection _splashConnection;
    engine::ScopedConnection _startGamePressed;

    static inline engine::InstanceSlot<FrontendController> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "FrontendController created twice. Here.", true}};
};

} // namespace squelbo
