/*
 * Takes the game through start-up, the world map and runs as a set of states polled once a frame.
 * A routine loads the global scenes and wakes the services, then raises a flag that the first
 * state waits for. After that, events push the machine: a play press leads, directly or through a
 * panel, to StartGame and the waiting states that end in InGame, while a return request leads to
 * GoToFrontend. Other managers are looked up at each use and tested for null, so a missing one is
 * skipped, logged or waited for.
 */
#include "shell/MetaGameController.h"

#include "audio/MusicController.h"
#include "content/GameModeType.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/Localization.h"
#include "foundation/QuibComponentManager.h"
#include "frontend/FrontendController.h"
#include "gouge/GougeRender.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsController.h"
#include "services/DataConsentService.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Dialog.h"

#include <string>

namespace squelbo {

std::string_view MetaGameController::StateName(State state) {
    switch (state) {
    case State::LoadingGlobal: return "LoadingGlobal";
    case State::LoadingFrontend: return "LoadingFrontend";
    case State::Frontend: return "Frontend";
    case State::WaitingForGameToTransitionOut: return "WaitingForGameToTransitionOut";
    case State::WaitingForLoadScreen: return "WaitingForLoadScreen";
    case State::LoadingInGame: return "LoadingInGame";
    case State::InGame: return "InGame";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

void MetaGameController::OnCreate() {
    _instance.Register(*this);
    // The map's and the run's play events share one handler, so playing again from a run passes
    // through the same choice of panel as a first play.
    _subscriptions.push_back(FrontendController::PlayPressedEvent.SubscribeScoped([this] { OnPlayPressed(); }));
    _subscriptions.push_back(InGameController::PlayPressedEvent.SubscribeScoped([this] { OnPlayPressed(); }));
    _subscriptions.push_back(
        InGameController::ReturnToFrontendRequested.SubscribeScoped([this] { OnReturnToFrontendRequested(); }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
}

void MetaGameController::OnDestroy() {
    // The handlers capture this, so they must be dropped before the component goes away.
    _subscriptions.clear();
    _startGameConnection.Disconnect();
    _instance.Clear(*this);
}

void MetaGameController::OnStart() {
    // Set before the routine starts, so that OnFrame is already polling for the flag which the
    // routine raises as its last step.
    SetState(State::LoadingGlobal);
    GougeRender::LoadMeshes();
    Localization::Init();
    if (engine::Engine* running = engine::Engine::Current()) {
        running->SetTargetFrameRate(30);
    }
    StartRoutine(LoadGlobalScenes());
}

void MetaGameController::SetState(State state) {
    _currentState = state;
    engine::LogInfo("MetaGameController state: " + std::string(StateName(state)));
}

void MetaGameController::CannotStart(std::string_view sceneName) {
    engine::Dialog::Show("Squelbo", "The game cannot start: its scene '" + std::string(sceneName) + "' did not load.",
                         "Quit", {});
    engine::Application::Quit(1);
}

// A failed load has logged its error already.
engine::Routine MetaGameController::LoadScene(std::string name, bool required) {
    // Kept in a member, not a local, so that LoadGlobalScenes can still ask whether the load
    // failed once this routine has ended. Each call overwrites it, so that question has to come
    // before the next load.
    _sceneLoader = engine::SceneManager::Instance().LoadSceneAdditive(name);
    co_await *_sceneLoader;
    if (!_sceneLoader->Failed()) {
        co_return;
    }
    if (required) {
        CannotStart(name);
        co_return;
    }
    engine::LogError("MetaGameController could not load the scene '" + name + "'; going on without it");
}

// The order matters: the required scene first, then consent where there are adverts, then the
// services, and the optional prize-machine scene last. Both early returns leave
// _allGlobalScenesLoaded false, so the state stays at LoadingGlobal and the map is never started.
engine::Routine MetaGameController::LoadGlobalScenes() {
    int startFrame = engine::Time::FrameCount();
    _allGlobalScenesLoaded = false;
    if (BuildDetails::Instance() == nullptr) {
        engine::LogError("MetaGameController needs BuildDetails in the first scene; the game cannot start");
        co_return;
    }
    co_await LoadScene(BuildDetails::Instance()->GlobalSceneName(), true);
    // LoadScene returns normally even after a failure, having asked the program to quit. Stopping
    // here keeps the services from starting in the meantime.
    if (_sceneLoader->Failed()) {
        co_return;
    }
    // Adds a wait only when the load was quick: started in frame 10, it waits if the count is now
    // 10 or 11 and goes straight on from 12.
    if (engine::Time::FrameCount() <= startFrame + 1) {
        co_await engine::EndOfFrame();
    }
    co_await engine::NextFrame();

    // Looked up again because frames have passed since the first check. The answer is copied, so
    // the consent wait and the advert start below agree even if the instance changes between them.
    const bool hasAds = BuildDetails::Instance() != nullptr && BuildDetails::Instance()->HasAds;
    if (hasAds) {
        if (DataConsentService* consent = DataConsentService::Instance()) {
            // Start-up stands still until this completes, so with adverts on neither analytics nor
            // mediation is started before the consent step is over. Without adverts the step is
            // skipped and analytics starts directly.
            co_await consent->WaitForStartupConsent();
        } else {
            engine::LogWarning("No DataConsentService to wait for; going on without consent");
        }
    }
    co_await engine::NextFrame();

    if (AnalyticsController* analytics = AnalyticsController::Instance()) {
        analytics->WaitForPermissionThenInitialize();
    }
    if (hasAds) {
        if (AdMediationService* adverts = AdMediationService::Instance()) {
            adverts->WaitForPermissionThenInitialize();
        }
    }

    startFrame = engine::Time::FrameCount();
    if (const BuildDetails* build = BuildDetails::Instance()) {
        // Not required: a failed load is logged and start-up goes on. UpdateLoadingGlobal then
        // reports the missing manager if the scene was to bring it.
        co_await LoadScene(build->QuibSceneName(), false);
    }
    if (engine::Time::FrameCount() <= startFrame + 1) {
        co_await engine::EndOfFrame();
    }
    _allGlobalScenesLoaded = true;
}

// One case runs per frame, so a state set inside an update is first polled on the next frame.
// Frontend and InGame have nothing to poll; events move the game out of them.
void MetaGameController::OnFrame() {
    switch (_currentState) {
    case State::LoadingGlobal: UpdateLoadingGlobal(); break;
    case State::LoadingFrontend: UpdateLoadingFrontend(); break;
    case State::Frontend: break;
    case State::WaitingForGameToTransitionOut: UpdateWaitingForGameToTransitionOut(); break;
    case State::WaitingForLoadScreen: UpdateWaitingForLoadScreen(); break;
    case State::LoadingInGame: UpdateLoadingInGame(); break;
    case State::InGame: break;
    }
}

void MetaGameController::UpdateLoadingGlobal() {
    if (!_allGlobalScenesLoaded) {
        return;
    }
    // Initialised before GameLoadedEvent is raised, because the event tells its listeners that the
    // manager is ready. A missing manager is logged, and the event and the map still follow.
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->Initialise();
    } else {
        engine::LogError("The prize-machine scene brought no QuibComponentManager");
    }
    if (GameLoadedEvent.HasListeners()) {
        GameLoadedEvent.Raise();
    }
    // Also leaves LoadingGlobal, which keeps this whole step from running again on the next frame.
    GoToFrontend(true);
}

void MetaGameController::GoToFrontend(bool fromBootup) {
    _loadingFromBootup = fromBootup;
    // At boot the music is not started from here and the loading screen is not raised; both belong
    // to the way back from a run.
    if (!fromBootup) {
        if (MusicController* music = MusicController::Instance()) {
            music->StartFrontend();
        }
        ShowLoadingScreen(false);
    }
    // Has to be tested before SetState below overwrites the state, since InGame is what tells that
    // there is a run to close.
    if (_currentState == State::InGame) {
        if (InGameController* run = InGameController::Instance()) {
            run->CloseDown();
        }
    }
    if (FrontendController* frontend = FrontendController::Instance()) {
        frontend->StartUp();
    } else {
        engine::LogError("No FrontendController to bring the world map up");
    }
    SetState(State::LoadingFrontend);
}

// While the run still loads, closing it down would leave the scenes still on their way under
// the world map; the request waits until the run is in.
void MetaGameController::OnReturnToFrontendRequested() {
    if (_currentState == State::LoadingInGame) {
        // UpdateLoadingInGame reads this once the run is ready and then makes the return itself.
        _returnToFrontendHeld = true;
        return;
    }
    GoToFrontend(false);
}

void MetaGameController::UpdateLoadingFrontend() {
    const FrontendController* frontend = FrontendController::Instance();
    // A missing controller counts as not loaded: the state stays as it is and the loading screen
    // is not hidden.
    if (frontend == nullptr || !frontend->Loaded()) {
        return;
    }
    SetState(State::Frontend);
    HideLoadingScreen();
}

// AdvertiseClassic is tested first, so it wins even in a demo build. Otherwise a full build offers
// the mode choice and a demo skips the panels and starts at once. On the two panel paths the game
// starts only when UIEvents::StartGame is raised.
void MetaGameController::OnPlayPressed() {
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr) {
        engine::LogError("MetaGameController needs BuildDetails for the mode choice");
        return;
    }
    if (build->DemoMode) {
        if (SaveData* save = SaveData::Instance()) {
            // A demo forgets the collected clay at each play press, so nothing gathered in one
            // demo play carries over to the next.
            save->ClayCollected.Clear();
        }
    }
    WidgetPanelManager* panels = WidgetPanelManager::Instance();
    if (build->AdvertiseClassic) {
        if (panels != nullptr) {
            panels->ResetToPanel(panels->DownloadClassicPanel.Get());
        }
        ListenForStartGame(StartGameHandler::DownloadClassic);
    } else if (!build->DemoMode) {
        if (panels != nullptr) {
            panels->ResetToPanel(panels->ModeChoicePanel.Get());
        }
        ListenForStartGame(StartGameHandler::ModeChoice);
    } else {
        StartTumbixsAdventureMode();
    }
}

// Back on a choice panel leaves the handler waiting; a second play must not add another one,
// or the next start would count twice.
void MetaGameController::ListenForStartGame(StartGameHandler handler) {
    if (_startGameHandler == handler) {
        return;
    }
    _startGameHandler = handler;
    _startGameConnection = UIEvents::StartGame.SubscribeScoped([this] { OnStartGame(); });
}

void MetaGameController::OnStartGame() {
    // Copied before it is cleared, because the copy still decides which panel to pop. Clearing it
    // lets the next play press subscribe again; left set, ListenForStartGame would return early
    // and the start would go unheard.
    const StartGameHandler handler = _startGameHandler;
    _startGameHandler = StartGameHandler::None;
    _startGameConnection.Disconnect();
    if (WidgetPanelManager* panels = WidgetPanelManager::Instance()) {
        panels->PopPanelFromStack(handler == StartGameHandler::DownloadClassic ? panels->DownloadClassicPanel.Get()
                                                                               : panels->ModeChoicePanel.Get());
    }
    StartGame();
}

void MetaGameController::StartTumbixsAdventureMode() {
    if (SaveData* save = SaveData::Instance()) {
        save->GameMode.Current = GameModeType::Quest;
    }
    if (WidgetPanelManager* panels = WidgetPanelManager::Instance(); panels != nullptr && panels->TopPanel() != nullptr) {
        // StartGame begins a wait that lasts as long as a panel is on top, so one left open here
        // would hold the game back.
        panels->PopPanelFromStack(panels->TopPanel());
    }
    StartGame();
}

// All ways into a run meet here, which makes it the one place that counts a play. A missing hill
// record or save is no obstacle: the run starts anyway, only uncounted or unmarked.
void MetaGameController::StartGame() {
    HillData* hill = CurrentHill::Instance() != nullptr ? CurrentHill::Instance()->ProgressData() : nullptr;
    if (hill != nullptr) {
        ++hill->NumPlays;
    } else {
        engine::LogError("No saved record of the current hill to count the play on");
    }
    if (SaveData* save = SaveData::Instance()) {
        save->MarkAsNeedToSave(false);
    }
    SetState(State::WaitingForGameToTransitionOut);
}

void MetaGameController::UpdateWaitingForGameToTransitionOut() {
    const WidgetPanelManager* panels = WidgetPanelManager::Instance();
    // The loading screen waits for the last panel to leave the stack. Without a panel manager
    // there is nothing to wait for.
    if (panels != nullptr && panels->TopPanel() != nullptr) {
        return;
    }
    ShowLoadingScreen(true);
    // Gives the loading screen time to be drawn before the map is closed and the run begins to
    // load. Shown in frame 100 with a count of 3, it holds back frames 101 and 102 and lets frame
    // 103 through.
    _frameToAllowLoadingToShow = engine::Time::FrameCount() + FramesForLoadingScreenToShow;
    SetState(State::WaitingForLoadScreen);
}

void MetaGameController::UpdateWaitingForLoadScreen() {
    if (engine::Time::FrameCount() < _frameToAllowLoadingToShow) {
        return;
    }
    // Set before the map closes and the run starts, so that a return request raised during either
    // call is held rather than acted on halfway.
    SetState(State::LoadingInGame);
    if (FrontendController* frontend = FrontendController::Instance()) {
        frontend->CloseDown();
    }
    if (InGameController* run = InGameController::Instance()) {
        run->StartRun();
    } else {
        engine::LogError("No InGameController to start the run");
    }
}

void MetaGameController::UpdateLoadingInGame() {
    const InGameController* run = InGameController::Instance();
    // A missing controller also waits here, behind the loading screen.
    if (run == nullptr || !run->ReadyToShow()) {
        return;
    }
    // Must come before the held return below: GoToFrontend closes the run only when the state is
    // InGame.
    SetState(State::InGame);
    // The map's scenes are gone only now, so what they alone held is let go here rather than
    // kept through the whole first run.
    engine::ContentStore::Instance().ReleaseUnreferenced();
    if (_returnToFrontendHeld) {
        // Cleared first, or the next run would be sent back to the map as soon as it had loaded.
        // The early return skips HideLoadingScreen, so the screen stays up from one load to the
        // other without showing the run between them.
        _returnToFrontendHeld = false;
        GoToFrontend(false);
        return;
    }
    HideLoadingScreen();
}

void MetaGameController::OnButtonPressed(GameButtonType button) {
    if (button != GameButtonType::LaunchSquelboClassicAppstore) {
        return;
    }
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr || build->ClassicStoreURL.empty()) {
        engine::LogWarning("No store address is set for the classic edition; nothing to open");
        return;
    }
    engine::Application::OpenUrl(build->ClassicStoreURL);
}

// The camera object announces itself through SetLoadingScreenCamera; until it has, the call logs
// an error and the callers still switch the panel. An object without a Camera component is passed
// over silently.
void MetaGameController::SetLoadingCameraEnabled(bool enabled) {
    engine::Object* cameraObject = LoadingScreenCamera();
    if (cameraObject == nullptr) {
        engine::LogError("A Camera needs to declare itself as the LoadingScreen camera before now");
        return;
    }
    if (engine::Camera* camera = cameraObject->GetComponent<engine::Camera>()) {
        camera->SetEnabled(enabled);
    }
}

void MetaGameController::ShowLoadingScreen(bool withTips) {
    SetLoadingCameraEnabled(true);
    // Set before the panel is activated, so that whatever reads LoadingScreenHasTips on activation
    // gets the value for this showing.
    _loadingScreenHasTips = withTips;
    if (WidgetPanelManager* panels = WidgetPanelManager::Instance(); panels != nullptr && panels->LoadingPanel != nullptr) {
        panels->LoadingPanel->SetActive(true);
    }
}

void MetaGameController::HideLoadingScreen() {
    if (SaveData* save = SaveData::Instance()) {
        // Saving comes before the camera and panel are switched off, so any pause it causes falls
        // while the loading screen still covers the game.
        save->SaveIfNeeded();
    }
    SetLoadingCameraEnabled(false);
    if (WidgetPanelManager* panels = WidgetPanelManager::Instance(); panels != nullptr && panels->LoadingPanel != nullptr) {
        panels->LoadingPanel->SetActive(false);
    }
}

} // namespace squelbo
