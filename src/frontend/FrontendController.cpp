/*
 * Takes the world map from loading to running and back with a state machine stepped once per
 * frame. StartUp loads the map scene, or goes straight to the reset when the map's manager already
 * exists. After loading, the manager is initialised over as many frames as it needs, and the map
 * then waits for a splash screen, if there is one, to begin its final fade. The reset comes next,
 * and Run follows once a delay has passed and the story is ready. While running, a pending play
 * request is turned into an event; CloseDown unloads the map and returns to the first state.
 */
#include "frontend/FrontendController.h"

#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "foundation/FrontendComponentManager.h"
#include "foundation/QuibComponentManager.h"
#include "frontend/FrontendWorldController.h"
#include "services/OfflineChecker.h"
#include "shell/SplashScreen.h"
#include "story/StoryController.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace squelbo {

void FrontendController::OnCreate() {
    _instance.Register(*this);
    _startGamePressed = FrontendWorldController::StartGamePressed.SubscribeScoped([this] { PressedPlay(); });
    _currentState = State::NotStarted;
}

// Both subscriptions call back into this object, so they are dropped before it goes.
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
    // Drops a subscription left from an earlier load, whose fade would otherwise start the reset
    // while the scene is still loading.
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
    // A load that is done by the frame after the start keeps the routine going to the end of that
    // frame: with a start at 100, resuming at 100 or 101 waits, resuming at 102 does not.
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
    // A loader that has not been made yet passes this test; the missing manager below then holds
    // the state.
    if (_sceneLoader && !_sceneLoader->IsDone()) {
        return;
    }
    FrontendComponentManager* manager = FrontendComponentManager::Instance();
    if (manager == nullptr) {
        // Logged once per load, since this runs each frame while the state stays Loading and the
        // manager is looked up again.
        if (_sceneLoader && !_reportedMissingManager) {
            _reportedMissingManager = true;
            engine::LogError("The world-map scene brought no FrontendComponentManager; the world map cannot start");
        }
        return;
    }
    // False means set-up is unfinished, so the state stays Loading and the next frame calls again.
    if (!manager->Initialise()) {
        return;
    }
    // Announced before the splash is looked at, so listeners hear of the loaded map while the
    // splash may still cover it.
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

// Works with or without a wait in progress: it unsubscribes only if the splash still exists and a
// connection was made, then clears both, so a second call does nothing.
void FrontendController::StopWaitingForSplash() {
    if (SplashScreen* splash = _splash.Get(); splash != nullptr && _splashConnection) {
        splash->FinalScreenFadeOutStarted.Unsubscribe(_splashConnection);
    }
    _splashConnection = {};
    _splash.Reset();
}

// Reached from the fade event or, when the splash has gone without one, from UpdateLoading.
// Unsubscribing first keeps a later fade from starting the reset again.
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
    // The earliest moment for Run; another reset before then starts the full delay afresh.
    _runTime = engine::Time::Now() + ResetForRunTime;
    _currentState = State::ResettingForRun;
}

// The delay is only a minimum: the story can hold the map in this state for longer.
void FrontendController::UpdateResetting() {
    if (engine::Time::Now() >= _runTime && StoryController::ReadyToRunFrontend()) {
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

// A tutorial on screen keeps the request waiting; an offline device with adverts drops it.
void FrontendController::UpdateRunning() {
    if (!PlayRequested || AnyTutorialShowing()) {
        return;
    }
    const OfflineChecker* checker = OfflineChecker::Instance();
    // With no checker the device counts as online.
    const bool offline = checker != nullptr && checker->IsOffline();
    if (!(FeaturesEnabled::InterstitialAds() && offline)) {
        PlayPressedEvent.Raise();
    }
    // Cleared whether or not the event was raised, so a press dropped while offline does not come
    // back once the device is online.
    PlayRequested = false;
}

// Without a database no tutorial can be on screen.
bool FrontendController::AnyTutorialShowing() {
    const TutorialDatabase* database = TutorialDatabase::Instance();
    if (database == nullptr) {
        return false;
    }
    const std::vector<Tutorial*>& tutorials = database->Tutorials();
    return std::any_of(tutorials.begin(), tutorials.end(),
                       [](const Tutorial* tutorial) { return tutorial != nullptr && tutorial->IsShowing(); });
}

// Prefers a collider the object already has and otherwise builds one from its mesh. With neither,
// it logs an error and leaves the layer as it was.
void FrontendController::MakeObjectInteractive(engine::Object& object, int layer) {
    engine::Collider* collider = object.GetComponent<engine::Collider>();
    if (collider == nullptr) {
        collider = AddMeshCollider(object);
    }
    if (collider == nullptr) {
        engine::LogError("Can't make " + object.Name() + " interactive without a collider or mesh");
        return;
    }
    // An existing collider may have been a trigger, so this is set for found and added ones alike.
    collider->SetIsTrigger(false);
    object.SetLayer(layer);
}

// A filter that holds no mesh would give a collider nothing to hit, so it counts as none.
engine::Collider* FrontendController::AddMeshCollider(engine::Object& object) {
    const engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
    if (filter == nullptr || filter->SharedMesh() == nullptr) {
        return nullptr;
    }
    // It takes the filter's mesh as it is created.
    return object.AddComponent<engine::MeshCollider>().Get();
}

void FrontendController::CloseDown() {
    // A fade starting after close-down would otherwise reset and run a map that has been unloaded.
    StopWaitingForSplash();
    _waitingForSplash = false;
    if (FrontendComponentManager* frontend = FrontendComponentManager::Instance()) {
        frontend->Unload();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        // The map's manager is unloaded, but this one is only closed down, because its scene is
        // kept for later runs.
        quib->CloseDown();
    }
    // Comes after the unload, so that content only the map was using can be let go.
    engine::ContentStore::Instance().CollectGarbage();
    engine::ContentStore::Instance().ReleaseUnreferenced();
    _currentState = State::NotStarted;
}

} // namespace squelbo
