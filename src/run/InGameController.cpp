#include "run/InGameController.h"

#include "data/HillData.h"
#include "foundation/BuildDetails.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "foundation/QuibComponentManager.h"
#include "hill/CurrentHill.h"
#include "ui/UIEvents.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace squelbo {

std::string InGameController::HillSceneName(int hillId) { return "hill" + std::to_string(hillId); }

void InGameController::OnCreate() {
    _instance.Register(*this);
    _returnToFrontend = UIEvents::ReturnToFrontend.SubscribeScoped(
        [this](engine::Object* panel) { OnReturnToFrontendRequested(panel); });
}

void InGameController::OnDestroy() {
    _returnToFrontend.Disconnect();
    _instance.Clear(*this);
}

void InGameController::OnStart() { CloseDown(); }

void InGameController::OnFrame() {
    switch (_currentState) {
    case State::Loading: UpdateLoading(); break;
    case State::ResettingForRun: UpdateResetting(); break;
    default: break;
    }
}

void InGameController::SetState(State state) {
    _currentState = state;
    StateChanged.Raise(state);
}

void InGameController::Pause(bool pauseGouges) {
    Paused = true;
    PausedGouges = pauseGouges;
    PausedEvent.Raise();
}

void InGameController::Unpause() {
    Paused = false;
    PausedGouges = false;
    UnpausedEvent.Raise();
}

void InGameController::StartRun() {
    if (BuildDetails::DemoBuild()) {
        if (CurrentHill* hill = CurrentHill::Instance(); hill != nullptr && hill->ProgressData() != nullptr) {
            hill->ProgressData()->PowerPlaysRemaining = 1;
        }
    }
    if (InGameComponentManager::Instance() != nullptr && HillComponentManager::Instance() != nullptr) {
        ResetForRun(true);
        return;
    }
    StartLoading();
}

void InGameController::StartLoading() {
    Loaded = false;
    _runTime = engine::Time::Now() + MinTipReadingTime;
    SetState(State::Loading);
    StartRoutine(LoadAsync());
}

engine::Routine InGameController::LoadAsync() {
    const int startFrame = engine::Time::FrameCount();
    ScenesLoaded = false;
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr) {
        engine::LogError("InGameController needs BuildDetails to name the run's scene");
    } else {
        _hillLoader = engine::SceneManager::Instance().LoadSceneAdditive(build->HillGenericSceneName());
        co_await *_hillLoader;
    }
    if (const CurrentHill* hill = CurrentHill::Instance()) {
        _hillLoader = engine::SceneManager::Instance().LoadSceneAdditive(HillSceneName(hill->ID()));
        co_await *_hillLoader;
    } else {
        engine::LogError("InGameController needs a CurrentHill to name the hill's scene");
    }
    if (engine::Time::FrameCount() <= startFrame + 1) {
        co_await engine::EndOfFrame();
    }
    ScenesLoaded = true;
}

void InGameController::UpdateLoading() {
    if (!ScenesLoaded) {
        return;
    }
    InGameComponentManager* inGame = InGameComponentManager::Instance();
    HillComponentManager* hill = HillComponentManager::Instance();
    if (inGame == nullptr || hill == nullptr) {
        engine::LogError("The run's scenes came without their InGameComponentManager and HillComponentManager");
    }
    if (inGame != nullptr) {
        inGame->Initialise();
    }
    if (hill != nullptr) {
        hill->Initialise();
    }
    Loaded = true;
    ResetForRun(false);
}

void InGameController::ResetForRun(bool delayForMinReadingTime) {
    Pause(true);
    SetState(State::ResettingForRun);
    if (InGameComponentManager* inGame = InGameComponentManager::Instance()) {
        inGame->ResetForRun();
    }
    if (HillComponentManager* hill = HillComponentManager::Instance()) {
        hill->ResetForRun();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->ResetForRun();
    }
    if (delayForMinReadingTime) {
        _runTime = engine::Time::Now() + MinTipReadingTime;
    }
}

void InGameController::UpdateResetting() {
    if (engine::Time::Now() >= _runTime) {
        SetState(State::WaitingToRoll);
    }
}

void InGameController::OnReturnToFrontendRequested(engine::Object* /*panel*/) {
    if (ReturnToFrontendRequested.HasListeners()) {
        ReturnToFrontendRequested.Raise();
    }
}

void InGameController::CloseDown() {
    if (InGameComponentManager* inGame = InGameComponentManager::Instance()) {
        inGame->Unload();
    }
    if (HillComponentManager* hill = HillComponentManager::Instance()) {
        hill->Unload();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->CloseDown();
    }
    engine::ContentStore::Instance().CollectGarbage();
    engine::ContentStore::Instance().ReleaseUnreferenced();
    SetState(State::NotStarted);
}

} // namespace squelbo
