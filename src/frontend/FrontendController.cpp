#include "frontend/FrontendController.h"

#include "foundation/BuildDetails.h"
#include "foundation/FrontendComponentManager.h"
#include "foundation/QuibComponentManager.h"
#include "frontend/FrontendWorldController.h"
#include "shell/SplashScreen.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace squelbo {

void FrontendController::OnCreate() {
    _instance.Register(*this);
    _startGamePressed = FrontendWorldController::StartGamePressed.SubscribeScoped([this] { PressedPlay(); });
    _currentState = State::NotStarted;
}

void FrontendController::OnDestroy() {
    _startGamePressed.Disconnect();
    StopWaitingForSplash();
    _instance.Clear(*this);
}

void FrontendController::StartUp() {
    if (FrontendComponentManager::Instance() != nullptr) {
        ResetForRun();
        return;
    }
    StartLoading();
}

void FrontendController::StartLoading() {
    _loaded = false;
    _waitingForSplash = false;
    _reportedMissingManager = false;
    StopWaitingForSplash();
    _currentState = State::Loading;
    StartRoutine(LoadAsync());
}

engine::Routine FrontendController::LoadAsync() {
    const int startFrame = engine::Time::FrameCount();
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr) {
        engine::LogError("FrontendController needs BuildDetails to name the world-map scene");
        co_return;
    }
    _sceneLoader = engine::SceneManager::Instance().LoadSceneAdditive(build->FrontendSceneName());
    co_await *_sceneLoader;
    if (engine::Time::FrameCount() <= startFrame + 1) {
        co_await engine::EndOfFrame();
    }
}

void FrontendController::OnFrame() {
    switch (_currentState) {
    case State::NotStarted: break;
    case State::Loading: UpdateLoading(); break;
    case State::ResettingForRun: UpdateResetting(); break;
    case State::Running: UpdateRunning(); break;
    }
}

void FrontendController::UpdateLoading() {
    if (_waitingForSplash) {
        // A splash that went away without its final fade (it had nothing to show) frees the map.
        if (_splash.Get() == nullptr) {
            SplashScreenFinished();
        }
        return;
    }
    if (_sceneLoader && !_sceneLoader->IsDone()) {
        return;
    }
    FrontendComponentManager* manager = FrontendComponentManager::Instance();
    if (manager == nullptr) {
        if (_sceneLoader && !_reportedMissingManager) {
            _reportedMissingManager = true;
            engine::LogError("The world-map scene brought no FrontendComponentManager; the world map cannot start");
        }
        return;
    }
    if (!manager->Initialise()) {
        return;
    }
    _loaded = true;
    FrontendLoaded.Raise();
    SplashScreen* splash = SplashScreen::Instance();
    if (splash == nullptr) {
        ResetForRun();
        return;
    }
    _waitingForSplash = true;
    _splash = engine::Ref<SplashScreen>(splash);
    _splashConnection = splash->FinalScreenFadeOutStarted.Subscribe([this] { SplashScreenFinished(); }, Self());
}

void FrontendController::StopWaitingForSplash() {
    if (SplashScreen* splash = _splash.Get(); splash != nullptr && _splashConnection) {
        splash->FinalScreenFadeOutStarted.Unsubscribe(_splashConnection);
    }
    _splashConnection = {};
    _splash.Reset();
}

void FrontendController::SplashScreenFinished() {
    StopWaitingForSplash();
    _waitingForSplash = false;
    ResetForRun();
}

void FrontendController::ResetForRun() {
    if (FrontendComponentManager* frontend = FrontendComponentManager::Instance()) {
        frontend->ResetForRun();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->ResetForRun();
    }
    _runTime = engine::Time::Now() + ResetForRunTime;
    _currentState = State::ResettingForRun;
}

// The story controller's readiness joins this gate once the story exists.
void FrontendController::UpdateResetting() {
    if (engine::Time::Now() >= _runTime) {
        Run();
    }
}

void FrontendController::Run() {
    if (FrontendComponentManager* frontend = FrontendComponentManager::Instance()) {
        frontend->Run();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->Run();
    }
    _currentState = State::Running;
}

// Showing tutorials and the offline check join this gate once they exist.
void FrontendController::UpdateRunning() {
    if (!PlayRequested) {
        return;
    }
    PlayPressedEvent.Raise();
    PlayRequested = false;
}

void FrontendController::CloseDown() {
    StopWaitingForSplash();
    _waitingForSplash = false;
    if (FrontendComponentManager* frontend = FrontendComponentManager::Instance()) {
        frontend->Unload();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->CloseDown();
    }
    engine::ContentStore::Instance().CollectGarbage();
    engine::ContentStore::Instance().ReleaseUnreferenced();
    _currentState = State::NotStarted;
}

} // namespace squelbo
