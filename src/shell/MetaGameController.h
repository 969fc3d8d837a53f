#pragma once

#include "engine/content/SceneManager.h"
#include "engine/core/AsyncOp.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

enum class GameButtonType;

// The game's top-level state machine: start-up (global scenes, services, prize machine), the
// world map, the mode choice before a run, the loading screen, and the switch between the map
// and a run in both directions.
class MetaGameController final : public engine::Component {
public:
    enum class State {
        LoadingGlobal = 0,
        LoadingFrontend = 1,
        Frontend = 2,
        WaitingForGameToTransitionOut = 3,
        WaitingForLoadScreen = 4,
        LoadingInGame = 5,
        InGame = 6,
    };

    static constexpr int FramesForLoadingScreenToShow = 3;

    static MetaGameController* Instance() { return _instance.Get(); }
    static std::string_view StateName(State state);

    // The global scenes are in and the prize machine's manager is initialised.
    static inline engine::Event<> GameLoadedEvent;

    // The loading screen's camera object; set by the camera itself.
    static engine::Object* LoadingScreenCamera() { return _loadingScreenCamera.Get(); }
    static void SetLoadingScreenCamera(engine::Object* camera) { _loadingScreenCamera = engine::Ref<engine::Object>(camera); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool LoadingFromBootup() const { return _loadingFromBootup; }
    bool LoadingScreenHasTips() const { return _loadingScreenHasTips; }
    State CurrentState() const { return _currentState; }

    // Sets the saved mode to the adventure, closes any panel and starts the game.
    void StartTumbixsAdventureMode();

    // The game cannot go on without one of its own scenes: shows so in the native dialogue (a
    // message box on the desktop; headless it is only logged) and asks the program to quit
    // with status 1. The scene loader has already logged why the scene did not load.
    static void CannotStart(std::string_view sceneName);

private:
    enum class StartGameHandler { None, ModeChoice, DownloadClassic };

    void SetState(State state);
    engine::Routine LoadGlobalScenes();
    // A scene the game cannot start without stops start-up; another is reported and left out.
    engine::Routine LoadScene(std::string name, bool required);
    void UpdateLoadingGlobal();
    void UpdateLoadingFrontend();
    void UpdateWaitingForGameToTransitionOut();
    void UpdateWaitingForLoadScreen();
    void UpdateLoadingInGame();

    void GoToFrontend(bool fromBootup);
    void OnReturnToFrontendRequested();
    void OnPlayPressed();
    void ListenForStartGame(StartGameHandler handler);
    void OnStartGame();
    void StartGame();
    void OnButtonPressed(GameButtonType button);
    void ShowLoadingScreen(bool withTips);
    void HideLoadingScreen();
    void SetLoadingCameraEnabled(bool enabled);

    bool _loadingFromBootup = false;
    bool _loadingScreenHasTips = false;
    State _currentState = State::LoadingGlobal;
    std::optional<engine::AsyncOp<engine::Scene>> _sceneLoader;
    bool _allGlobalScenesLoaded = false;
    // A return to the world map asked for while the run loaded, carried out once it is in.
    bool _returnToFrontendHeld = false;
    int _frameToAllowLoadingToShow = 0;
    std::vector<engine::ScopedConnection> _subscriptions;
    engine::ScopedConnection _startGameConnection;
    StartGameHandler _startGameHandler = StartGameHandler::None;

    static inline engine::InstanceSlot<MetaGameController> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "MetagameController created twice. Here.", true}};
    static inline engine::Ref<engine::Object> _loadingScreenCamera;
    static inline engine::StaticResetFunction _resetLoadingScreenCamera{[] { _loadingScreenCamera.Reset(); }};
};

} // namespace squelbo
