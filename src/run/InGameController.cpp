/*
 * Drives a run as a state machine. StartRun loads the scenes or resets those already loaded; the
 * reset leads to WaitingToRoll and QuestShown to rolling, after which OnFrame polls the ball, hill
 * and avalanche to move the run on. The boss's hit starts the flight, and landing or OnTumbixDead
 * ends and saves the run. SetState tells listeners of each change, so the values they read must be
 * filled in before it is called. Other objects are looked up at each use and may be null.
 */
#include "run/InGameController.h"

#include "ball/Tumbix.h"
#include "content/GameModeType.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "foundation/QuibComponentManager.h"
#include "hill/BossMonster.h"
#include "hill/CurrentHill.h"
#include "hill/HillCollapser.h"
#include "quib/QuibController.h"
#include "run/CurrentGameMode.h"
#include "run/GameModeStateMonsterLove.h"
#include "screens/FlyingGUIController.h"
#include "services/AnalyticsController.h"
#include "ui/UIEvents.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"


namespace squelbo {
namespace {

HillData* CurrentHillData() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill == nullptr ? nullptr : hill->ProgressData();
}

// No hill data counts as no power plays, so QuestShown then rolls without asking.
int PowerPlaysRemaining() {
    const HillData* hill = CurrentHillData();
    return hill == nullptr ? 0 : hill->PowerPlaysRemaining;
}

void ResetManagers() {
    if (InGameComponentManager* inGame = InGameComponentManager::Instance()) {
        inGame->ResetForRun();
    }
    if (HillComponentManager* hill = HillComponentManager::Instance()) {
        hill->ResetForRun();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->ResetForRun();
    }
}

void RunManagers() {
    if (InGameComponentManager* inGame = InGameComponentManager::Instance()) {
        inGame->Run();
    }
    if (HillComponentManager* hill = HillComponentManager::Instance()) {
        hill->Run();
    }
    if (QuibComponentManager* quib = QuibComponentManager::Instance()) {
        quib->Run();
    }
}

} // namespace

// There is no default case, so a compiler can warn when a new state is left without a name; a
// value outside the list gives "?".
std::string_view InGameController::StateName(State state) {
    switch (state) {
    case State::NotStarted: return "NotStarted";
    case State::Loading: return "Loading";
    case State::ResettingForRun: return "ResettingForRun";
    case State::WaitingToRoll: return "WaitingToRoll";
    case State::RollingTop: return "RollingTop";
    case State::RollingApproach: return "RollingApproach";
    case State::RollingFinalMoments: return "RollingFinalMoments";
    case State::Flying: return "Flying";
    case State::Landed: return "Landed";
    case State::ShowingResults: return "ShowingResults";
    case State::ConsumedByAvalanche: return "ConsumedByAvalanche";
    case State::ShowingResultsGameOver: return "ShowingResultsGameOver";
    case State::Quib: return "Quib";
    }
    return "?";
}

// Hill 3 loads the scene "hill3", so scene names have to follow this pattern.
std::string InGameController::HillSceneName(int hillId) { return "hill" + std::to_string(hillId); }

void InGameController::OnCreate() {
    _instance.Register(*this);
    _subscriptions.push_back(BossMonster::BossHitComplete.SubscribeScoped([this] { OnBossHitAnimationFinished(); }));
    _subscriptions.push_back(UIEvents::ReturnToFrontend.SubscribeScoped(
        [this](engine::Object* panel) { OnReturnToFrontendRequested(panel); }));
    _subscriptions.push_back(
        FlyingGUIController::FinishedAnimatingResults.SubscribeScoped([this] { FinishedAnimatingResults(); }));
    _subscriptions.push_back(FlyingGUIController::ReturnedToResults.SubscribeScoped([this] { OnReturnedToResults(); }));
}

void InGameController::OnDestroy() {
    // The handlers capture this, so they are disconnected before the controller goes away.
    _subscriptions.clear();
    _instance.Clear(*this);
}

// Begins from the same clean state that closing down leaves, and announces NotStarted to whoever
// is listening by then.
void InGameController::OnStart() { CloseDown(); }

void InGameController::OnFrame() {
    switch (_currentState) {
    // These states have no work per frame; they wait for a call or an event, such as QuestShown or
    // BossHitComplete.
    case State::NotStarted:
    case State::WaitingToRoll:
    case State::RollingFinalMoments:
    case State::Landed:
    case State::ShowingResults:
    case State::ConsumedByAvalanche:
    case State::ShowingResultsGameOver:
    case State::Quib: break;
    case State::Loading: UpdateLoading(); break;
    case State::ResettingForRun: UpdateResetting(); break;
    case State::RollingTop: UpdateRollingTop(); break;
    case State::RollingApproach: UpdateRollingApproach(); break;
    case State::Flying: UpdateFlying(); break;
    default: ReportUnknownState(); break;
    }
    // The clock is not tied to a state and also counts after the run has ended, which is why
    // EndRun copies it to RunTimeAtFinish.
    if (!Paused) {
        CurrentRunTime += engine::Time::DeltaTime();
    }
}

// A state from outside the list does nothing, in every build; it is said once, not every frame.
void InGameController::ReportUnknownState() {
    if (_reportedUnknownState == _currentState) {
        return;
    }
    _reportedUnknownState = _currentState;
    engine::LogError(engine::Format("InGameController is in state {0}, which it does not know; it stays there",
                                    static_cast<int>(_currentState)));
}

// Listeners hear the change before the two events that name particular states.
void InGameController::SetState(State state) {
    _currentState = state;
    StateChanged.Raise(state);
    if (state == State::RollingTop) {
        RunStarted.Raise();
    } else if (state == State::RollingApproach) {
        FlickZoneEntered.Raise();
    }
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

bool InGameController::CanPause() const {
    const Tumbix* ball = Tumbix::Instance();
    // Pausing by the player is limited to the top of the hill, once the ball has got going; Pause
    // itself does not check this, as the reset uses it too.
    return _currentState == State::RollingTop && ball != nullptr && ball->Progress() > MinProgressToPause;
}

void InGameController::StartRun() {
    if (BuildDetails::DemoBuild()) {
        if (HillData* hill = CurrentHillData()) {
            // Set before the reset takes its count of power plays, so the one granted here is
            // included in it.
            hill->PowerPlaysRemaining = 1;
        }
    }
    // Both managers present means the scenes are still loaded from an earlier run, so a reset is
    // enough.
    if (InGameComponentManager::Instance() != nullptr && HillComponentManager::Instance() != nullptr) {
        ResetForRun(true);
        return;
    }
    StartLoading();
}

void InGameController::StartLoading() {
    Loaded = false;
    // The tip's time counts from the start of loading, and UpdateLoading passes false to the reset
    // so as not to start it again. If loading alone takes longer, the reset waits no further.
    _runTime = engine::Time::Now() + MinTipReadingTime;
    SetState(State::Loading);
    StartRoutine(LoadAsync());
}

engine::Routine InGameController::LoadAsync() {
    const int startFrame = engine::Time::FrameCount();
    // Lowered before the first wait, because UpdateLoading polls this flag every frame and must
    // not act on the previous load.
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
    // Keeps a very quick load from finishing too soon: begun on frame 100 and done by frame 101,
    // it waits for the end of the frame; done on frame 102, it does not.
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
    // The managers are initialised before ResetForRun, which goes on to reset them.
    if (inGame != nullptr) {
        inGame->Initialise();
    }
    if (hill != nullptr) {
        hill->Initialise();
    }
    Loaded = true;
    ResetForRun(false);
}

// Every in-run part hears ResettingForRun before the managers reset their components.
void InGameController::ResetForRun(bool delayForMinReadingTime) {
    ClayCollectedThisRun.Clear();
    MetersFlown = 0;
    DoneBestScoreEvent = false;
    // Counted before the player is asked about a power play, so EndRun can tell from the
    // difference whether one was spent.
    _powerUpsRemainingAtStart = PowerPlaysRemaining();
    if (Tumbix* ball = Tumbix::Instance()) {
        ball->ResetForRun();
    }
    // Paused before the state is announced, and left so until Run, which keeps the tip and the
    // quest intro out of CurrentRunTime.
    Pause(true);
    SetState(State::ResettingForRun);
    ResetManagers();
    if (QuibController* machine = QuibController::Instance()) machine->HideFromResultsScreen();
    if (delayForMinReadingTime) {
        _runTime = engine::Time::Now() + MinTipReadingTime;
    }
}

// Measured on game time, so the wait ends although the reset has paused the run.
void InGameController::UpdateResetting() {
    if (engine::Time::Now() >= _runTime) {
        SetState(State::WaitingToRoll);
    }
}

void InGameController::QuestShown() {
    if (_currentState != State::WaitingToRoll) {
        engine::LogError(engine::Format("QuestShown called in wrong game state {0}", StateName(_currentState)));
    }
    if (PowerPlaysRemaining() < 1) {
        Run();
        return;
    }
    AskPowerPlayQuestion();
}

// Without a screen to ask, the run rolls at once.
void InGameController::AskPowerPlayQuestion() {
    if (AskPowerPlayQuestionEvent.HasListeners()) {
        // The run stays in WaitingToRoll after this; whoever answers the question has to see that
        // Run is called.
        AskPowerPlayQuestionEvent.Raise();
        return;
    }
    Run();
}

void InGameController::Run() {
    // Unpaused first, so listeners to RollingTop and RunStarted find the run moving. The managers
    // start after those listeners, and the clock is zeroed last.
    Unpause();
    SetState(State::RollingTop);
    RunManagers();
    CurrentRunTime = 0;
}

// The avalanche is tested first: once the ball is past the horizon it no longer chases.
void InGameController::UpdateRollingTop() {
    const Tumbix* ball = Tumbix::Instance();
    if (ball == nullptr) {
        return;
    }
    if (const HillCollapser* avalanche = HillCollapser::Instance(); avalanche != nullptr && avalanche->ReachedTumbix()) {
        SetState(State::ConsumedByAvalanche);
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    if (hill != nullptr && hill->ProgressIsBeyondHorizon(ball->Progress())) {
        SetState(State::RollingApproach);
    }
}

void InGameController::UpdateRollingApproach() {
    const Tumbix* ball = Tumbix::Instance();
    const CurrentHill* hill = CurrentHill::Instance();
    // Nothing polls beyond this point until the flight: RollingFinalMoments ends when the boss's
    // hit animation reports that it is complete.
    if (ball != nullptr && hill != nullptr && ball->Progress() > hill->FinalMomentsProgress()) {
        SetState(State::RollingFinalMoments);
    }
}

void InGameController::OnBossHitAnimationFinished() {
    // Called before the state changes, so RunTimeAtFinish holds the time of the hit and leaves out
    // the flight.
    EndRun();
    SetState(State::Flying);
}

void InGameController::EndRun() {
    // With 2 power plays at the reset and 1 now, one was used and is reported; equal counts report
    // nothing.
    if (PowerPlaysRemaining() != _powerUpsRemainingAtStart) {
        if (AnalyticsController* analytics = AnalyticsController::Instance()) {
            analytics->UsePowerUp();
        }
    }
    RunTimeAtFinish = CurrentRunTime;
}

// The prediction wins over the measured flight, so the recorded metres match what was shown.
void InGameController::UpdateFlying() {
    const Tumbix* ball = Tumbix::Instance();
    if (ball == nullptr) {
        return;
    }
    const int flown = ball->FlightProgress();
    // Metres are added as differences and only when the flight has gained, so a smaller reading
    // does not lower the count.
    if (MetersFlown < flown) {
        OnMetersFlown(flown - MetersFlown);
    }
    if (!ball->Landed()) {
        return;
    }
    // Having counted 43 metres with 45 predicted, this adds 2; with 42 predicted it adds -1.
    // Either way MetersFlown equals the prediction before Landed records it.
    const int predicted = ball->DistanceToFly();
    if (predicted != MetersFlown) {
        engine::LogWarning(engine::Format("Predicted flight of {0} didn't match flown: {1}", predicted, MetersFlown));
        OnMetersFlown(predicted - MetersFlown);
    }
    Landed();
}

void InGameController::OnMetersFlown(int meters) {
    MetersFlown += meters;
    // The new-best event goes out at most once a run; the reset clears the flag. Equalling the
    // record does not count, as the comparison is strict.
    if (DoneBestScoreEvent) {
        return;
    }
    const HillData* hill = CurrentHillData();
    if (hill != nullptr && hill->BestScore < static_cast<float>(MetersFlown)) {
        NewBestScoreEvent.Raise();
        DoneBestScoreEvent = true;
    }
}

void InGameController::Landed() {
    // The order matters: clay is recorded before listeners hear of success, and the run is saved
    // before Landed is announced, when EndScreen reads the clay and metres.
    RecordClay();
    RunCompletedSuccess.Raise();
    SaveRunData();
    SetState(State::Landed);
}

void InGameController::RecordClay() {
    const Tumbix* ball = Tumbix::Instance();
    // Without a ball the clay is set to an empty collection, so nothing is carried over from
    // before.
    ClayCollectedThisRun = ball == nullptr ? ClayCollection() : ball->ClayCollected;
    if (SaveData* save = SaveData::Instance()) {
        save->AddClay(ClayCollectedThisRun);
    }
}

// A quest run swallowed by the avalanche keeps none of the ball's clay.
void InGameController::OnTumbixDead() {
    // Fixes the finish time first, because SaveRunData records it for a quest run.
    EndRun();
    if (CurrentGameMode::Type() == GameModeType::MonsterLove) {
        CollectHearts();
        RunCompletedSuccess.Raise();
    } else {
        OnFailedRun(CurrentQuest::QuestFailReason::Avalanche);
    }
    // Both modes save here. A quest run caught before it flies is recorded with the 0 metres set
    // at the reset.
    SaveRunData();
    SetState(State::ShowingResultsGameOver);
}

void InGameController::CollectHearts() {
    // The cast gives null when other rules are in force, and the run then ends without clay from
    // hearts.
    auto* rules = dynamic_cast<GameModeStateMonsterLove*>(&CurrentGameMode::GameModeState());
    if (rules == nullptr) {
        return;
    }
    ClayCollectedThisRun = rules->ConvertHeartsToClayCollection();
    if (SaveData* save = SaveData::Instance()) {
        save->AddClay(ClayCollectedThisRun);
    }
}

void InGameController::SaveRunData() {
    SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        return;
    }
    // Set for a run lost to the avalanche as well, since both endings save through here.
    save->Progress.FinishedOneLevel.Set = true;
    RecordHillStats();
    save->MarkAsNeedToSave(false);
}

// MonsterLove's best event compares the furthest progress before it is rounded for the record.
void InGameController::RecordHillStats() {
    SaveData* save = SaveData::Instance();
    const CurrentHill* hill = CurrentHill::Instance();
    if (save == nullptr || hill == nullptr) {
        return;
    }
    if (CurrentGameMode::Type() != GameModeType::MonsterLove) {
        save->Hills.RunCompleteForHill(hill->ID(), RunTimeAtFinish, static_cast<float>(MetersFlown));
        return;
    }
    Tumbix* ball = Tumbix::Instance();
    const float furthest = ball == nullptr ? 0.0f : ball->MaxProgress();
    // Compared before this run is recorded below, so the best it has to beat is the earlier one.
    if (const HillData* record = hill->ProgressData(); record != nullptr && furthest > record->BestScoreMonsterLove) {
        NewBestScoreEvent.Raise();
    }
    // Halves round to the even neighbour: 12.5 is recorded as 12 and 13.5 as 14.
    save->Hills.RunCompleteForHill_MonsterLove(hill->ID(), static_cast<float>(engine::RoundToIntHalfEven(furthest)));
}

void InGameController::GoToShop() {
    if (QuibController* machine = QuibController::Instance()) machine->ZoomInFromResultsScreen();
    SetState(State::Quib);
}

// Leaving between the quest intro and the flight counts as giving the quest up.
void InGameController::OnReturnToFrontendRequested(engine::Object* /*panel*/) {
    // The range relies on the order in which State declares its values; moving one would change
    // which departures fail the quest.
    if (_currentState >= State::WaitingToRoll && _currentState <= State::Flying) {
        if (CurrentQuest* quest = QuestInPlay()) {
            quest->MarkFailed(CurrentQuest::QuestFailReason::Quit);
        }
    }
    if (ReturnToFrontendRequested.HasListeners()) {
        ReturnToFrontendRequested.Raise();
    }
}

void InGameController::OnFailedRun(CurrentQuest::QuestFailReason reason) {
    if (CurrentQuest* quest = QuestInPlay()) {
        quest->MarkFailed(reason);
    }
}

CurrentQuest* InGameController::QuestInPlay() {
    if (CurrentGameMode::Type() != GameModeType::Quest) {
        return nullptr;
    }
    CurrentQuest* quest = CurrentQuest::Instance();
    // Null covers a different mode, no CurrentQuest and no chosen quest alike, so callers need a
    // single check before MarkFailed.
    return quest != nullptr && quest->HasQuest() ? quest : nullptr;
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
    // Comes after the managers have unloaded, so that content they no longer refer to can be
    // released.
    engine::ContentStore::Instance().CollectGarbage();
    engine::ContentStore::Instance().ReleaseUnreferenced();
    SetState(State::NotStarted);
}

} // namespace squelbo
