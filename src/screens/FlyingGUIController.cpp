/*
 * Drives the flight display and the results as a state machine: run events, buttons and the
 * states' own updates request a state, and OnFrame exits the old one, enters the new one and runs
 * its update. A landing passes through the quest card, distance highlight, prize count and clay
 * count to the final results; a lost run goes to the game-over panel; MonsterLove converts its
 * hearts to clay first and leaves out the prize count. The results steps share one skip flag.
 * OnCreate has to run before the first frame, since it fills the function tables and the two
 * counters used later without a check. Leaving goes through TransitionOut, whose exit acts on the
 * stored path. A pool of reused squash numbers carries clay amounts to their handlers.
 */
#include "screens/FlyingGUIController.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/LegacyEngine.h"
#include "foundation/LocalisableText.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "quib/QuibController.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentQuest.h"
#include "screens/InGameWidgetUI.h"
#include "screens/MonsterLoveGUIController.h"
#include "screens/ScreenClips.h"
#include "services/AppReviewService.h"
#include "services/RewardedAds.h"
#include "services/SystemPrompt.h"
#include "ui/GameButtonType.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UIEvents.h"
#include "ui/UISpriteAnimation.h"
#include "ui/WidgetPanelManager.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"

namespace squelbo {
namespace {

using RunState = InGameController::State;

// StateName indexes this by the enum's value, so the order here must follow State. A state added
// in the middle of the enum needs its name at the same place, or the names after it shift by one.
constexpr std::array<std::string_view, FlyingGUIController::StateCount> StateNames{
    "Off",          "QuestIntro",          "InGame",          "Flying",           "StartGameOverSequence",
    "FinalGameOver", "ReturnToGameOver",   "QuestComplete",   "SwitchToResults",  "HighlightDistancePanel",
    "HighlightPowerPlayPanel", "CountDistanceForPowerPlays", "MoveClayCollectedPanels", "ConvertHeartsToClay",
    "CountClay",    "FinalResults",        "ReturnToResults", "Quib",             "TransitionOut"};

// Seconds since the state was entered, compared with _stateTimer. ZoomInDelay must stay below
// SwitchToResultsTime for the sound to come ahead of the change of state.
constexpr float ZoomInDelay = 0.25f;
constexpr float SwitchToResultsTime = 0.5f;
constexpr float QuibMidFlightDelay = 0.25f;
constexpr int ReviewLevelStep = 2;

bool InMonsterLove() { return CurrentGameMode::Type() == GameModeType::MonsterLove; }

// The Ref may be empty or its object gone, so callers can switch optional panels without testing
// them first.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) target->SetActive(active);
}

// For references to a component rather than to an object: the whole object that carries the
// component is switched, so anything else on that object goes on or off with it.
template <class C>
void SetObjectOf(const engine::Ref<C>& component, bool active) {
    if (C* target = component.Get()) target->GetObject().SetActive(active);
}

void PostSound(std::string_view event) { InGameAudio::PostAudioEvent(event, InGameAudio::AudioType::SFX); }

QuibController* Quib() { return QuibController::Instance(); }

void PositionQuibJustOff() {
    if (QuibController* quib = Quib()) quib->PositionJustOffResultsScreen();
}

void PositionQuibReady() {
    if (QuibController* quib = Quib()) quib->PositionReadyOnResultsScreen();
}

void ShowReviewServicePrompt() {
    if (AppReviewService* review = AppReviewService::Instance()) review->ShowReviewPrompt();
}

// With no run controller this reads as NotStarted, so OnEnable and the Back key still get a
// defined answer.
RunState CurrentRunState() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr ? run->CurrentState() : RunState::NotStarted;
}

bool RunPaused() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->Paused;
}

bool RunHasQuest() {
    const CurrentQuest* quest = CurrentQuest::Instance();
    return quest != nullptr && quest->HasQuest();
}

} // namespace

// Total for any value: one outside the table gives "?" instead of reading past its end.
std::string_view FlyingGUIController::StateName(State state) {
    const auto index = static_cast<std::size_t>(state);
    return index < StateNames.size() ? StateNames[index] : std::string_view("?");
}

// EnterTransitionOut plays the matching out clip and UpdateTransitionOut then waits for it by
// name, so the choice has to give the same name on both calls. Without build details the plain
// clip is used.
std::string_view FlyingGUIController::ButtonsTransInAnim() const {
    const BuildDetails* build = BuildDetails::Instance();
    return build != nullptr && build->UsingPCAssets ? "ResultButtonTransIn_PC" : "ResultButtonTransIn";
}

std::string_view FlyingGUIController::ButtonsTransOutAnim() const {
    const BuildDetails* build = BuildDetails::Instance();
    return build != nullptr && build->UsingPCAssets ? "ResultButtonTransOut_PC" : "ResultButtonTransOut";
}

MonsterLoveGUIController* FlyingGUIController::MonsterLoveScreen() const { return _monsterLoveGUI.Get(); }

// ---- Lifecycle ----

void FlyingGUIController::OnCreate() {
    // The hearts screen is looked up before CheckReferences so that its absence is reported there,
    // and the tables are built before any frame can index them. The prompt mark starts at 1, so a
    // hill at level 1 brings no review request.
    _instance.Register(*this);
    Subscribe();
    _monsterLoveGUI = engine::Ref<MonsterLoveGUIController>(GetComponent<MonsterLoveGUIController>());
    BuildStateTables();
    CheckReferences();
    _lastHillLevelUsedForRatePrompt = 1;
}

void FlyingGUIController::OnDestroy() {
    // The handlers capture this object, while the events they hang on are static and can outlive
    // it. Dropping the scoped subscriptions ends the calls before the instance is cleared.
    _subscriptions.clear();
    _instance.Clear(*this);
}

// The screen hears of run changes through these events and does not poll for them. They are taken
// in OnCreate rather than OnEnable, so events raised while the screen is switched off are still
// handled.
void FlyingGUIController::Subscribe() {
    _subscriptions.push_back(
        InGameController::StateChanged.SubscribeScoped([this](RunState state) { OnRunStateChanged(state); }));
    _subscriptions.push_back(InGameController::NewBestScoreEvent.SubscribeScoped([this] { OnNewBestScore(); }));
    _subscriptions.push_back(InGameController::PausedEvent.SubscribeScoped([this] { OnPaused(); }));
    _subscriptions.push_back(InGameController::UnpausedEvent.SubscribeScoped([this] { OnUnpaused(); }));
    _subscriptions.push_back(Tumbix::ClayBouncedOffEvent.SubscribeScoped([this](float, float) { OnClayBouncedOff(); }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
}

void FlyingGUIController::BuildStateTables() {
    // One row per state: enter, update, exit. States without work get Nothing; a state left out
    // keeps null entries, which is why the callers test each function pointer before using it.
    const auto set = [this](State state, StateFn enter, StateFn update, StateFn exit) {
        const auto index = static_cast<std::size_t>(state);
        _stateEnterFn[index] = enter;
        _stateUpdateFn[index] = update;
        _stateExitFn[index] = exit;
    };
    using F = FlyingGUIController;
    set(State::Off, &F::Nothing, &F::Nothing, &F::Nothing);
    set(State::QuestIntro, &F::EnterQuestIntro, &F::UpdateQuestIntro, &F::ExitQuestIntro);
    set(State::InGame, &F::EnterInGame, &F::UpdateInGame, &F::ExitInGame);
    set(State::Flying, &F::EnterFlying, &F::UpdateFlying, &F::Nothing);
    set(State::StartGameOverSequence, &F::EnterStartGameOverSequence, &F::UpdateStartGameOverSequence,
        &F::ExitStartGameOverSequence);
    set(State::FinalGameOver, &F::EnterFinalGameOver, &F::Nothing, &F::ExitFinalGameOver);
    set(State::ReturnToGameOver, &F::EnterReturnToGameOver, &F::Nothing, &F::Nothing);
    set(State::QuestComplete, &F::EnterQuestComplete, &F::UpdateQuestComplete, &F::ExitQuestComplete);
    set(State::SwitchToResults, &F::EnterSwitchToResults, &F::UpdateSwitchToResults, &F::Nothing);
    set(State::HighlightDistancePanel, &F::EnterHighlightDistancePanel, &F::UpdateHighlightDistancePanel,
        &F::ExitHighlightDistancePanel);
    set(State::HighlightPowerPlayPanel, &F::EnterHighlightPowerPlayPanel, &F::UpdateHighlightPowerPlayPanel,
        &F::Nothing);
    set(State::CountDistanceForPowerPlays, &F::Nothing, &F::UpdateCountDistanceForPowerPlays, &F::Nothing);
    set(State::MoveClayCollectedPanels, &F::EnterMoveClayCollectedPanels, &F::UpdateMoveClayCollectedPanels,
        &F::Nothing);
    set(State::ConvertHeartsToClay, &F::EnterConvertHeartsToClay, &F::UpdateConvertHeartsToClay,
        &F::ExitConvertHeartsToClay);
    set(State::CountClay, &F::EnterCountClay, &F::UpdateCountClay, &F::ExitCountClay);
    set(State::FinalResults, &F::EnterFinalResults, &F::UpdateFinalResults, &F::ExitFinalResults);
    set(State::ReturnToResults, &F::EnterReturnToResults, &F::Nothing, &F::ExitReturnToResults);
    set(State::TransitionOut, &F::EnterTransitionOut, &F::UpdateTransitionOut, &F::ExitTransitionOut);
    // Quib keeps its empty entries.
}

// The screen's logic runs without any of these, each step that needs one skipped, so a broken
// scene still reaches the results and their buttons. Records the content left out are made with
// their defaults: they count metres into prizes and settle the clay without pictures.
void FlyingGUIController::CheckReferences() {
    const auto missing = [this](std::string_view field) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         engine::Format("FlyingGUIController has no {0}", field), GetObject().Name());
    };
    if (!DistancePanel) missing("_DistancePanel");
    if (!ButtonsPanel) missing("_ButtonsPanel");
    if (!QuestPanel) missing("_QuestPanel");
    if (!PrizeGUI) {
        missing("_PrizeGUI");
        PrizeGUI.emplace();
    }
    if (!ClayCounterGUI) {
        missing("_ClayCounterGUI");
        ClayCounterGUI.emplace();
    }
    if (!_monsterLoveGUI) missing("MonsterLoveGUIController");
}

void FlyingGUIController::OnEnable() {
    // The count marks a new start, so that ChangeToRequestedState can tell when an exit or enter
    // function has brought the screen off and on beneath it. The old state is dropped for Off
    // without its exit function being run.
    ++_starts;
    _stateTimer = 0;
    _currentState = State::Off;
    _exitPath = ExitPath::NotSet;
    const RunState run = CurrentRunState();
    // Relies on the order of RunState, with the values before Flying meaning that the ball has not
    // left the hill. A screen switched on again in the middle of a roll therefore enters InGame a
    // second time in the same run, so EnterInGame has to bear being repeated.
    if (run < RunState::Flying) {
        RequestState(run == RunState::WaitingToRoll ? State::QuestIntro : State::InGame);
        return;
    }
    // From Flying on, the results are shown again without replaying the counts. The kept
    // _resultMode picks the screen: Failure gives the game-over panel, and any other value the
    // counted results.
    if (QuibController* quib = Quib()) quib->ZoomOutToResultsScreen();
    RequestState(_resultMode == ResultMode::Failure ? State::ReturnToGameOver : State::ReturnToResults);
    ReturnedToResults.Raise();
}

void FlyingGUIController::OnFrame() {
    // Any press sets the flag, in whatever state, and it stays set until StartGameOverStates or
    // ExitQuestComplete clears it. One press during the results therefore skips every remaining
    // step, not just the current one.
    if (SquelboInput::AnythingPressed()) _skipRequested = true;
    _stateTimer += engine::Time::DeltaTime();
    // The change comes before the update, so a state gets its enter and its first update in the
    // same frame. With a skip pending, a results step asks for the next state in that first
    // update, and the sequence moves on by one state per frame.
    if (_nextState != _currentState) ChangeToRequestedState();
    if (const StateFn update = _stateUpdateFn[static_cast<std::size_t>(_currentState)]) (this->*update)();
}

void FlyingGUIController::ChangeToRequestedState() {
    const unsigned starts = _starts;
    // Both values are copied because the functions called below may alter the members. If enter
    // asks for a further state, _currentState still becomes the one just entered, and the new
    // request waits in _nextState for the next frame.
    const State next = _nextState;
    if (const StateFn exit = _stateExitFn[static_cast<std::size_t>(_currentState)]) (this->*exit)();
    if (starts != _starts) return; // the exit switched the screen off and on: it starts afresh
    if (const StateFn enter = _stateEnterFn[static_cast<std::size_t>(next)]) (this->*enter)();
    // The same test after enter: OnEnable has already set the current state and timer for the new
    // start, and the two lines below would overwrite them with the stale state.
    if (starts != _starts) return;
    // Cleared after enter, so the update that follows in this frame sees a timer of 0 and delays
    // count from here.
    _stateTimer = 0;
    _currentState = next;
}

// ---- Events ----

void FlyingGUIController::OnRunStateChanged(RunState state) {
    switch (state) {
    case RunState::Flying: RequestState(State::Flying); break;
    case RunState::Landed: RequestState(State::QuestComplete); break;
    case RunState::ShowingResultsGameOver: StartGameOverStates(); break;
    default: break;
    }
}

void FlyingGUIController::StartGameOverStates() {
    // Presses made during the roll would otherwise skip the heart conversion and what follows it.
    _skipRequested = false;
    PositionQuibJustOff();
    SetPauseButtonActive(false);
    if (InMonsterLove()) {
        // MonsterLove ends with clay to count, so its end is recorded as a success, and switching
        // the screen on again later leads to the results rather than to the game-over panel.
        _resultMode = ResultMode::Success;
        RequestState(State::ConvertHeartsToClay);
    } else {
        _resultMode = ResultMode::Failure;
        RequestState(State::StartGameOverSequence);
    }
}

// In MonsterLove the best animation plays at once. In other modes UpdateFlying plays it when the
// distance panel's current clip has ended, so the two clips do not cut across each other. Clearing
// the shown flag lets a later best in another run play again.
void FlyingGUIController::OnNewBestScore() {
    _gotNewBestScore = true;
    _shownNewBestScore = false;
    if (InMonsterLove()) PlayBestDistanceAnimation();
}

void FlyingGUIController::OnPaused() {
    SetPauseButtonActive(false);
    if (!InMonsterLove()) SetClayGroupActive(false);
}

// A pause without a panel change (a tutorial's) never re-enters InGame, so the clay display
// the pause hid comes back here.
void FlyingGUIController::OnUnpaused() {
    if (!InMonsterLove() && _currentState == State::InGame && IsActiveAndEnabled()) SetClayGroupActive(true);
}

void FlyingGUIController::OnClayBouncedOff() {
    ScreenClips::Queue(ScreenClips::Of(ClayCollectedPanel), ClayCollectedLoseClayAnim);
    if (UISpriteAnimation* sprite = ClayCollectedSpriteAnim.Get()) sprite->Play();
}

// Handled in every state: the pause menu sends Quit and Restart too, and the exit path they
// set is dropped when the main panel comes back.
void FlyingGUIController::OnButtonPressed(GameButtonType button) {
    // Buttons not listed here are ignored. The quest and advert cases do nothing when their screen
    // or service is absent.
    switch (button) {
    case GameButtonType::Continue:
        if (QuestGUIController* quest = QuestScreen()) quest->ContinuePressed();
        break;
    case GameButtonType::Quit: ExitTo(ExitPath::Exit); break;
    case GameButtonType::Restart: ExitTo(ExitPath::Restart); break;
    case GameButtonType::GoToShop: ExitTo(ExitPath::Shop); break;
    case GameButtonType::Back: OnBackPressed(); break;
    case GameButtonType::SkipQuest:
        if (QuestGUIController* quest = QuestScreen()) quest->SkipPressed();
        break;
    case GameButtonType::DoRewardedAd:
        if (RewardedAds* ads = RewardedAds::Instance()) ads->ShowAd();
        break;
    default: break;
    }
}

// A second button pressed during the way out replaces the path but does not restart the clips,
// because TransitionOut is already the current state. The path in force when the state ends is the
// one carried out.
void FlyingGUIController::ExitTo(ExitPath path) {
    _exitPath = path;
    RequestState(State::TransitionOut);
}

// While paused only the quest intro, with the main panel on top, leaves; while rolling Back is
// the pause menu's key; on the results it leaves once the buttons show.
void FlyingGUIController::OnBackPressed() {
    if (RunPaused()) {
        const WidgetPanelManager* panels = WidgetPanelManager::Instance();
        const InGameWidgetUI* widgets = InGameWidgetUI::Instance();
        const bool mainOnTop =
            panels != nullptr && widgets != nullptr && widgets->MainPanel && panels->TopPanel() == widgets->MainPanel.Get();
        if (_currentState == State::QuestIntro && mainOnTop) UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
        return;
    }
    if (CurrentRunState() == RunState::RollingTop) {
        if (InGameWidgetUI* widgets = InGameWidgetUI::Instance()) widgets->GoToPauseMenu();
        return;
    }
    // The buttons panel being on is the sign that the results can be left, so Back does nothing
    // during the counts. The panel stays on until the way out ends, so Back pressed after Restart
    // or GoToShop turns the path into Exit.
    const engine::Object* buttons = ButtonsPanel.Get();
    if (buttons != nullptr && buttons->ActiveSelf()) ExitTo(ExitPath::Exit);
}

// ---- States ----

void FlyingGUIController::EnterQuestIntro() {
    QuestGUIController* quest = QuestScreen();
    // MonsterLove shows its intro without a quest; other modes need one. The hearts, distance
    // panel and clay group are switched off behind it and come back on entering InGame or Flying.
    if (quest != nullptr && (InMonsterLove() || RunHasQuest())) quest->ShowIntro();
    if (MonsterLoveGUIController* hearts = MonsterLoveScreen()) hearts->TurnOff();
    SetActive(DistancePanel, false);
    SetClayGroupActive(false);
}

void FlyingGUIController::UpdateQuestIntro() {
    if (QuestScreenFinished()) RequestState(State::InGame);
}

void FlyingGUIController::ExitQuestIntro() {
    // Tells the run that the intro is over. Being in the exit function, it is called for any
    // change out of this state, not just for the one to InGame.
    if (InGameController* run = InGameController::Instance()) run->QuestShown();
}

void FlyingGUIController::EnterInGame() {
    // Clears what the previous run left: until the flight or the end of the run sets the result
    // again, _resultMode is Unknown, and a Quit from the pause menu then plays no clip on the
    // prize panel.
    _resultMode = ResultMode::Unknown;
    _gotNewBestScore = false;
    SetActive(PowerupPanel, true);
    // MonsterLove shows distance during the roll and hides the clay group, which comes back when
    // the hearts are converted. It returns early, so the counter's rewind, the clay label and the
    // quest start belong to the other modes.
    if (InMonsterLove()) {
        FillSquashNumberPool();
        if (MonsterLoveGUIController* hearts = MonsterLoveScreen()) hearts->InGameEnter();
        SetClayGroupActive(false);
        SetActive(DistancePanel, true);
        SetBestElements(false);
        SetGameOverElements(false);
        ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelMonsterLoveStart);
        return;
    }
    SetClayGroupActive(true);
    // Made under the clay group once it is on, so each number is created (its material copied,
    // its clip bound) here rather than at its first squash.
    FillSquashNumberPool();
    ScreenClips::Play(ScreenClips::Of(ClayCollectedPanel), ClayCollectedTransInAnim);
    ClayCounterGUI->RewindBallAnimation();
    // ClayCounterGUI's GetReady stops the labels writing their own numbers, so the collected label
    // is switched on again here for the new run.
    if (UICurrentClayCollectionLabel* label = ClayCollectedValueLabel.Get()) label->SetEnabled(true);
    if (QuestGUIController* quest = QuestScreen()) quest->StartInGame();
}

void FlyingGUIController::UpdateInGame() {
    const Tumbix* ball = Tumbix::Instance();
    const CurrentHill* hill = CurrentHill::Instance();
    const float progress = ball != nullptr ? ball->Progress() : 0;
    QuestGUIController* quest = QuestScreen();
    // Three ranges of progress. Beyond the horizon the pause button and quest counter go away;
    // past MinProgressToPause they are shown; below that nothing is changed, so they keep whatever
    // state they had. A missing ball counts as progress 0.
    if (hill != nullptr && hill->ProgressIsBeyondHorizon(progress)) {
        if (const engine::Object* pause = PauseButton.Get(); pause != nullptr && pause->ActiveSelf()) {
            SetPauseButtonActive(false);
        }
        if (quest != nullptr) quest->HideCounter();
    } else if (progress > InGameController::MinProgressToPause) {
        // The active test saves switching the button on every frame. The paused test is needed
        // because OnPaused hides the button, and this update would otherwise bring it straight
        // back while the pause lasts.
        if (const engine::Object* pause = PauseButton.Get(); pause != nullptr && !pause->ActiveSelf() && !RunPaused()) {
            SetPauseButtonActive(true);
        }
        if (quest != nullptr) {
            if (InMonsterLove()) {
                quest->HideCounter();
            } else {
                quest->ShowCounter();
            }
        }
    }
    if (InMonsterLove()) {
        if (MonsterLoveGUIController* hearts = MonsterLoveScreen()) hearts->InGameUpdate();
    }
}

void FlyingGUIController::ExitInGame() {
    SetActive(PowerupPanel, false);
    if (QuestGUIController* quest = QuestScreen()) quest->HideCounter();
    if (!InMonsterLove()) return;
    MonsterLoveGUIController* hearts = MonsterLoveScreen();
    // Leaving the roll while a hearts match is still waiting to be shown would lose its display,
    // so it is shown now; InGameUpdate is no longer called after this.
    if (hearts != nullptr && hearts->CurrentState() == MonsterLoveGUIController::State::WaitingToShowHeartsMatch) {
        hearts->ShowHeartsMatch();
    }
}

void FlyingGUIController::EnterFlying() {
    // Set at the start of the flight, so a screen switched off and on from here on comes back to
    // the results and not to game over.
    _resultMode = ResultMode::Success;
    SetActive(DistancePanel, true);
    ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelTransInAnim);
    SetActive(DistancePanelResultsBackground, false);
    // The best badge is cleared even when the best score is already known. UpdateFlying puts it
    // back together with its animation, after the panel has moved in.
    SetBestElements(false);
    SetGameOverElements(false);
    SetActive(NextPowerPlayPanel, false);
    SetPauseButtonActive(false);
    _quibPositionedMidFlight = false;
}

void FlyingGUIController::UpdateFlying() {
    if (LocalisableText* title = DistanceTitleLabel.Get()) title->MarkAsChanged();
    engine::Animation* panel = ScreenClips::Of(DistancePanel);
    // Waits for any clip on the panel, so the move-in finishes first. Without a panel nothing is
    // waited for, and PlayBestDistanceAnimation sets the shown flag whether or not its clip
    // exists, so this runs once per best.
    if (_gotNewBestScore && !_shownNewBestScore && (panel == nullptr || !panel->IsPlaying())) {
        PlayBestDistanceAnimation();
    }
    // The flag makes this a single step per flight. With the delay at 0.25 it happens on the first
    // update whose timer has passed a quarter of a second.
    if (!_quibPositionedMidFlight && _stateTimer > QuibMidFlightDelay) {
        _quibPositionedMidFlight = true;
        PositionQuibJustOff();
    }
}

void FlyingGUIController::EnterStartGameOverSequence() {
    SetActive(ClayTotalPanel, false);
    SetActive(NextPowerPlayPanel, false);
    SetActive(DistancePanel, true);
    // Comes before the clip so that the panel moves in with the game-over label already in place
    // of the title and value.
    SetGameOverElements(true);
    ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelTransInAnim);
}

void FlyingGUIController::UpdateStartGameOverSequence() {
    if (ScreenClips::Playing(ScreenClips::Of(DistancePanel), DistancePanelTransInAnim)) return;
    ScreenClips::Play(ScreenClips::Of(ClayCollectedPanel), ClayCollectedTransOutAnim);
    RequestState(State::FinalGameOver);
}

// In the exit function, so Quib moves to the ready position both when the sequence ends by itself
// and when it is cut short by a button.
void FlyingGUIController::ExitStartGameOverSequence() { PositionQuibReady(); }

void FlyingGUIController::EnterFinalGameOver() {
    SetActive(DistancePanel, true);
    SetGameOverElements(true);
    ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelHighlightAnim, engine::PlayMode::StopAll);
    ButtonsIn();
}

// The buttons are up while the highlight still plays, so the state can be left halfway through it.
// Moving the clip to its end keeps the panel from staying in a half-highlighted pose.
void FlyingGUIController::ExitFinalGameOver() { ScreenClips::SnapToEnd(ScreenClips::Of(DistancePanel), DistancePanelHighlightAnim); }

void FlyingGUIController::EnterReturnToGameOver() {
    SetActive(DistancePanel, true);
    SetGameOverElements(true);
    ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelReturnInAnim);
    ButtonsIn();
}

void FlyingGUIController::EnterQuestComplete() {
    if (QuestGUIController* quest = QuestScreen()) {
        quest->ShowComplete();
    } else {
        SettleQuestWithoutScreen();
    }
}

// A screen with no quest card reports itself finished, so the landing moves on to the results in
// the first update.
void FlyingGUIController::UpdateQuestComplete() {
    if (QuestScreenFinished()) RequestState(State::SwitchToResults);
}

// A tap during the flight or on the card skips none of the results.
void FlyingGUIController::ExitQuestComplete() { _skipRequested = false; }

void FlyingGUIController::EnterSwitchToResults() {
    SetActive(DistancePanelResultsBackground, true);
    if (QuibController* quib = Quib()) quib->PositionForClayCounting();
    _zoomInPlayed = false;
}

void FlyingGUIController::UpdateSwitchToResults() {
    // Left alone, the sound plays once the timer passes 0.25 and the state ends once it passes
    // 0.5. With a skip both happen in the same update, and the sound is still posted once because
    // the flag is set first.
    if (!_zoomInPlayed && (_skipRequested || _stateTimer > ZoomInDelay)) {
        _zoomInPlayed = true;
        PostSound("ZoomIn");
    }
    if (_skipRequested || _stateTimer > SwitchToResultsTime) RequestState(State::HighlightDistancePanel);
}

void FlyingGUIController::EnterHighlightDistancePanel() {
    ScreenClips::Play(ScreenClips::Of(DistancePanel),
             InMonsterLove() ? DistancePanelMonsterLoveFinish : DistancePanelHighlightAnim);
}

// MonsterLove waits for its own clip, so the clay panels do not move in while the distance
// panel is still leaving.
void FlyingGUIController::UpdateHighlightDistancePanel() {
    const bool monsterLove = InMonsterLove();
    const std::string_view clip = monsterLove ? DistancePanelMonsterLoveFinish : DistancePanelHighlightAnim;
    if (!_skipRequested && ScreenClips::Playing(ScreenClips::Of(DistancePanel), clip)) return;
    // The one fork after the distance panel: MonsterLove has no prize count, so it goes straight
    // to the clay panels.
    RequestState(monsterLove ? State::MoveClayCollectedPanels : State::HighlightPowerPlayPanel);
}

// A skip leaves the state with the clip partly played, so the clip is taken to its end here. The
// exit function also covers a button press that leaves for TransitionOut.
void FlyingGUIController::ExitHighlightDistancePanel() {
    engine::Animation* panel = ScreenClips::Of(DistancePanel);
    ScreenClips::SnapToEnd(panel, DistancePanelHighlightAnim);
    if (InMonsterLove()) ScreenClips::SnapToEnd(panel, DistancePanelMonsterLoveFinish);
}

void FlyingGUIController::EnterHighlightPowerPlayPanel() {
    SetActive(NextPowerPlayPanel, true);
    ScreenClips::Play(ScreenClips::Of(NextPowerPlayPanel), NextPowerPlayPanelTransInAnim);
    // Play without a name needs a clip to play, so an animation that holds none is passed over.
    if (engine::Animation* floatDown = FloatDownDistanceAnim.Get()) {
        if (floatDown->ClipCount() > 0) floatDown->Play();
    }
    // The prize count is prepared here and advanced by the next state's update, after the panel
    // has moved in.
    PrizeGUI->StartCounting();
}

void FlyingGUIController::UpdateHighlightPowerPlayPanel() {
    engine::Animation* panel = ScreenClips::Of(NextPowerPlayPanel);
    // On a skip the move-in clip is put at normalized time 1, its end, so that the panel rests in
    // its final place before the counting state takes over.
    if (_skipRequested) {
        ScreenClips::SetNormalizedTime(panel, NextPowerPlayPanelTransInAnim, 1);
    } else if (panel != nullptr && panel->IsPlaying()) {
        return;
    }
    RequestState(State::CountDistanceForPowerPlays);
}

void FlyingGUIController::UpdateCountDistanceForPowerPlays() {
    // The skip flag is handed on instead of cutting the state short, so the prize screen can
    // settle its own count. The state is held until it reports that it has finished.
    if (!PrizeGUI->UpdateCounting(_skipRequested)) return;
    ScreenClips::Play(ScreenClips::Of(NextPowerPlayPanel), NextPowerPlayPanelHighlightAnim);
    RequestState(State::MoveClayCollectedPanels);
}

void FlyingGUIController::EnterMoveClayCollectedPanels() {
    // In MonsterLove the clay counter was made ready and the collected panel shown when the hearts
    // were converted, so just the total panel moves in here.
    if (!InMonsterLove()) {
        ClayCounterGUI->GetReady();
        engine::Animation* clay = ScreenClips::Of(ClayCollectedPanel);
        if (engine::AnimationState* show = ScreenClips::State(clay, ClayCollectedRepositionAnim)) show->SetSpeed(1);
        ScreenClips::Play(clay, ClayCollectedRepositionAnim);
    }
    SetActive(ClayTotalPanel, true);
    ScreenClips::Play(ClayTotalAnimation.Get(), ClayTotalTransInAnim);
}

void FlyingGUIController::UpdateMoveClayCollectedPanels() {
    // A skip is enough by itself. Otherwise MonsterLove waits for the hearts to finish, and a
    // missing hearts screen counts as finished; the other modes wait for both clay clips, so that
    // the count does not begin on moving panels.
    bool ready = _skipRequested;
    if (!ready && InMonsterLove()) {
        const MonsterLoveGUIController* hearts = MonsterLoveScreen();
        ready = hearts == nullptr || hearts->ClayConvertFinished();
    } else if (!ready) {
        ready = !ScreenClips::Playing(ScreenClips::Of(ClayCollectedPanel), ClayCollectedRepositionAnim) &&
                !ScreenClips::Playing(ClayTotalAnimation.Get(), ClayTotalTransInAnim);
    }
    if (ready) RequestState(State::CountClay);
}

void FlyingGUIController::EnterConvertHeartsToClay() {
    // GetReady comes before the group is switched on, so the labels already show the counter's
    // numbers when the panel appears.
    ClayCounterGUI->GetReady();
    if (MonsterLoveGUIController* hearts = MonsterLoveScreen()) hearts->ClayConvertStart();
    SetClayGroupActive(true);
    ScreenClips::Play(ScreenClips::Of(ClayCollectedPanel), ClayCollectedAnimReadyToConvert);
}

void FlyingGUIController::UpdateConvertHeartsToClay() {
    MonsterLoveGUIController* hearts = MonsterLoveScreen();
    if (hearts != nullptr) hearts->ClayConvertUpdate();
    // The conversion gets its update before this test, so its last step can end the state in the
    // same frame. A skip or a missing hearts screen does not wait.
    if (!_skipRequested && hearts != nullptr && !hearts->ClayConvertFinished()) return;
    ScreenClips::SetNormalizedTime(ScreenClips::Of(ClayCollectedPanel), ClayCollectedAnimReadyToConvert, 1);
    RequestState(State::SwitchToResults);
}

void FlyingGUIController::ExitConvertHeartsToClay() {
    MonsterLoveGUIController* hearts = MonsterLoveScreen();
    if (hearts == nullptr) return;
    // A skip can leave hearts unconverted, so the conversion is forced to its end on the way out.
    // Cupid's leaving starts here and ExitCountClay turns him off for good.
    hearts->ForceFinish();
    hearts->TransOutCupid();
}

void FlyingGUIController::EnterCountClay() { ClayCounterGUI->Start(); }

void FlyingGUIController::UpdateCountClay() {
    // Finish or Update may both bring the counter to Done, and the test below sees it in the same
    // frame. A skip pending from an earlier step thus ends the count in its first update.
    if (_skipRequested) {
        ClayCounterGUI->Finish();
    } else {
        ClayCounterGUI->Update();
    }
    if (ClayCounterGUI->CurrentState() != ClayCounterGUIController::State::Done) return;
    // Raised once per count: the requested state replaces this one at the start of the next frame,
    // before another update could run.
    FinishedAnimatingResults.Raise();
    RequestState(State::FinalResults);
}

void FlyingGUIController::ExitCountClay() {
    // Queued rather than played, so the total panel's current clip can end first, while the
    // collected panel starts to leave at once.
    ScreenClips::Queue(ClayTotalAnimation.Get(), ClayTotalFinished);
    ScreenClips::Play(ScreenClips::Of(ClayCollectedPanel), ClayCollectedTransOutAnim);
    if (InMonsterLove()) {
        if (MonsterLoveGUIController* hearts = MonsterLoveScreen()) hearts->TurnOffCupid();
    }
    PostSound("ZoomOut");
    if (QuibController* quib = Quib()) {
        // Quib is placed before the cheer is forced, so the animation plays at the results
        // position.
        quib->PositionReadyOnResultsScreen();
        quib->ForcePlayAnim(QuibCheerAnim);
    }
}

void FlyingGUIController::EnterFinalResults() {
    SetActive(DistancePanel, true);
    // Order matters: the game-over elements are turned off first, which brings the title and value
    // back and leaves the best badge alone, and the badge is then set from this run's result.
    SetGameOverElements(false);
    SetBestElements(_gotNewBestScore);
    if (!InMonsterLove()) {
        SetActive(NextPowerPlayPanel, true);
        PrizeGUI->SetProgressBarValues();
    }
    SetActive(ClayTotalPanel, true);
    // Sets the final numbers outright, so the panel is right whichever way the count ended.
    ClayCounterGUI->SetCountedAmounts();
    ButtonsIn();
    AskForReviewOnNewBest();
    // Reached after the counts are over, so the saving does not fall within the animated steps.
    if (SaveData* save = SaveData::Instance()) save->SaveIfNeeded();
}

void FlyingGUIController::UpdateFinalResults() { ClayCounterGUI->Update(); }

void FlyingGUIController::ExitFinalResults() { ScreenClips::Play(ClayTotalAnimation.Get(), ClayTotalTransOutAnim); }

// Shows the results again when the screen is switched on after the flight, for example on coming
// back from the shop. No count is replayed: the amounts and the progress bar are set to their
// final values and the run's own clay display is hidden. The review request and the save belong to
// EnterFinalResults and are not repeated.
void FlyingGUIController::EnterReturnToResults() {
    SetActive(DistancePanel, true);
    SetGameOverElements(false);
    SetBestElements(_gotNewBestScore);
    ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelReturnInAnim);
    if (!InMonsterLove()) {
        SetActive(NextPowerPlayPanel, true);
        ScreenClips::Play(ScreenClips::Of(NextPowerPlayPanel), NextPowerPlayPanelTransInAnim);
        PrizeGUI->SetProgressBarValues();
    }
    SetActive(ClayTotalPanel, true);
    ScreenClips::Play(ClayTotalAnimation.Get(), ClayTotalTransInAnim);
    ScreenClips::Queue(ClayTotalAnimation.Get(), ClayTotalFinished);
    ClayCounterGUI->SetCountedAmounts();
    SetClayGroupActive(false);
    ButtonsIn();
}

void FlyingGUIController::ExitReturnToResults() { ScreenClips::Play(ClayTotalAnimation.Get(), ClayTotalTransOutAnim); }

void FlyingGUIController::EnterTransitionOut() {
    if (_exitPath == ExitPath::NotSet) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, "Trying to exit results screen with nowhere to go!",
                                         GetObject().Name());
    }
    ScreenClips::Play(ScreenClips::Of(DistancePanel), DistancePanelTransOutAnim);
    ScreenClips::Play(ScreenClips::Of(ButtonsPanel), ButtonsTransOutAnim());
    // The prize panel takes part in a successful run outside MonsterLove, so its out clip is
    // played under that condition. UpdateTransitionOut uses the same condition, and the two must
    // be changed together.
    if (!InMonsterLove() && _resultMode == ResultMode::Success) {
        ScreenClips::Play(ScreenClips::Of(NextPowerPlayPanel), NextPowerPlayPanelTransOutAnim);
    }
    PositionQuibJustOff();
}

void FlyingGUIController::UpdateTransitionOut() {
    if (ScreenClips::Playing(ScreenClips::Of(DistancePanel), DistancePanelTransOutAnim) ||
        ScreenClips::Playing(ScreenClips::Of(ButtonsPanel), ButtonsTransOutAnim())) {
        return;
    }
    if (!InMonsterLove() && _resultMode == ResultMode::Success &&
        ScreenClips::Playing(ScreenClips::Of(NextPowerPlayPanel), NextPowerPlayPanelTransOutAnim)) {
        return;
    }
    // The panels are switched off after their clips, and asking for Off leads to ExitTransitionOut
    // in the next frame, where the chosen action happens. Acting there keeps the picture whole
    // until the panels are gone.
    SetActive(DistancePanel, false);
    SetActive(ButtonsPanel, false);
    SetActive(NextPowerPlayPanel, false);
    RequestState(State::Off);
}

// Carries out the path stored by ExitTo. These calls may switch this screen off and on again
// before they return, the case ChangeToRequestedState checks for, so nothing here should depend on
// the screen's state afterwards. With NotSet the screen just goes to Off.
void FlyingGUIController::ExitTransitionOut() {
    switch (_exitPath) {
    case ExitPath::Shop:
        if (InGameController* run = InGameController::Instance()) run->GoToShop();
        break;
    case ExitPath::Exit:
        ShowReviewServicePrompt();
        if (QuibController* quib = Quib()) quib->HideFromResultsScreen();
        UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
        break;
    case ExitPath::Restart:
        ShowReviewServicePrompt();
        if (InGameController* run = InGameController::Instance()) run->PressedPlay();
        break;
    case ExitPath::NotSet: break;
    }
}

// ---- Shared steps ----

bool FlyingGUIController::QuestScreenFinished() {
    QuestGUIController* quest = QuestScreen();
    if (quest == nullptr) return true;
    // The card is advanced until it finishes and no further, and the answer is read again
    // afterwards, so a card that ends in this update is reported in the same frame.
    if (!quest->Finished()) quest->Update();
    return quest->Finished();
}

// Without the quest card the landing still moves the hill's quests on, as the card would.
void FlyingGUIController::SettleQuestWithoutScreen() {
    CurrentQuest* quest = CurrentQuest::Instance();
    if (quest == nullptr || InMonsterLove()) return;
    // A completed quest is moved on; one still open when the run ends is marked as failed by
    // finishing. MonsterLove leaves the hill's quests as they are.
    if (quest->QuestComplete()) {
        quest->MoveOn(false);
    } else if (quest->HasQuest()) {
        quest->MarkFailed(CurrentQuest::QuestFailReason::FinishedRun);
    }
}

void FlyingGUIController::SetBestElements(bool on) {
    SetActive(DistanceBestBadge, on);
    SetObjectOf(DistanceBestLabel, on);
    SetActive(DistanceHighlightBorder, on);
}

void FlyingGUIController::SetGameOverElements(bool on) {
    SetObjectOf(DistanceGameOverLabel, on);
    SetObjectOf(DistanceTitleLabel, !on);
    SetObjectOf(DistanceValueLabel, !on);
    // The best badge goes with a counted distance, so game over hides it. Turning game over off
    // does not restore it; callers that want the badge set it afterwards.
    if (on) SetBestElements(false);
}

void FlyingGUIController::ButtonsIn() {
    SetActive(ButtonsPanel, true);
    ScreenClips::Play(ScreenClips::Of(ButtonsPanel), ButtonsTransInAnim());
}

void FlyingGUIController::PlayBestDistanceAnimation() {
    engine::Animation* panel = ScreenClips::Of(DistancePanel);
    if (engine::AnimationState* best = ScreenClips::State(panel, DistancePanelNewBestAnim)) {
        // Speed, time and the enabled flag are reset before playing, so the clip starts from its
        // first frame even if an earlier run left it at the end. The badge and the shown flag
        // below are set even when the panel has no such clip.
        best->SetSpeed(1);
        best->SetNormalizedTime(0);
        best->SetEnabled(true);
        panel->Play(DistancePanelNewBestAnim);
    }
    SetBestElements(true);
    _shownNewBestScore = true;
}

// At most once per two upgrade levels while this screen lives.
void FlyingGUIController::AskForReviewOnNewBest() {
    if (!_gotNewBestScore) return;
    const CurrentHill* hill = CurrentHill::Instance();
    // Worked through: the mark starts at 1, so a new best on a level 2 hill asks and moves the
    // mark to 3. At level 3 the test 3 >= 3 returns, and at level 4 it asks again and the mark
    // becomes 5.
    if (hill == nullptr || _lastHillLevelUsedForRatePrompt >= hill->UpgradeLevel()) return;
    SystemPrompt::AskForReview();
    _lastHillLevelUsedForRatePrompt += ReviewLevelStep;
}

// The clay display is switched through the collected panel's parent, so whatever else hangs under
// that parent is switched with it. A panel without a parent gives null and the switch does
// nothing.
engine::Object* FlyingGUIController::ClayGroup() const {
    const engine::Object* panel = ClayCollectedPanel.Get();
    return panel != nullptr ? panel->Parent() : nullptr;
}

void FlyingGUIController::SetClayGroupActive(bool active) {
    if (engine::Object* group = ClayGroup()) group->SetActive(active);
}

void FlyingGUIController::SetPauseButtonActive(bool active) { SetActive(PauseButton, active); }

void FlyingGUIController::PlayBossHitAnim() {
    if (engine::Object* burst = StarBurstObject.Get()) {
        // The parent and everything below it are switched on first, as the burst may be off and a
        // clip needs an active object to play. The particles are a separate reference and play
        // even without the burst.
        if (engine::Object* parent = burst->Parent()) LegacyEngine::SetActiveRecursively(*parent, true);
        ScreenClips::Play(burst->GetComponent<engine::Animation>(), StarBurstAnim);
    }
    if (engine::ParticleEffect* particles = StarBurstParticles.Get()) particles->Play();
}

// ---- Squash numbers ----

void FlyingGUIController::SpawnSquashedAmountIcon(int amount, const HSVColour& colour,
                                                  const AddAmountHandler& addAmountHandler) {
    const engine::Ref<SquashedAmount> number = TakeSquashNumber();
    // When no number can be shown, the amount goes straight to the handler, so the clay is still
    // added and just the picture is missing. Otherwise the number receives the handler along with
    // the amount.
    if (!number) {
        if (addAmountHandler) addAmountHandler(amount);
        return;
    }
    number->Begin(amount, colour, addAmountHandler);
}

// Numbers are reused once their clip ends, so a squash allocates no new object once the pool
// is made; past its size the oldest showing number is taken.
engine::Ref<SquashedAmount> FlyingGUIController::TakeSquashNumber() {
    engine::Object* parent = SquashedAmountHUDParent.Get();
    if (SquashedAmountHUDTemplate == nullptr || SquashedAmountHUDTemplate->Root() == nullptr || parent == nullptr) {
        return {};
    }
    SquashedAmount* number = ReuseSquashNumber();
    // Reached with nothing idle and room left in the pool, as when an earlier fill found no HUD
    // parent. A full pool has already given its oldest number in ReuseSquashNumber.
    if (number == nullptr && _squashNumbersMade < SquashNumberPoolSize) {
        number = MakeSquashNumber();
    }
    if (number == nullptr) {
        return {};
    }
    // Placed before it is switched on, so it does not show for a moment where its last use ended.
    // Joining the end of the busy list keeps that list in order of age, which the reuse of the
    // oldest depends on.
    number->GetTransform().SetPosition(parent->GetTransform().Position());
    number->GetObject().SetActive(true);
    _busySquashNumbers.emplace_back(number);
    return engine::Ref<SquashedAmount>(number);
}

// An idle number, else, with the pool all showing, the oldest one, its amount handed on first.
SquashedAmount* FlyingGUIController::ReuseSquashNumber() {
    // Entries whose number has been destroyed give null and are dropped on the way.
    // _squashNumbersMade is not lowered for them, so a lost number is not replaced and the pool
    // simply gets smaller.
    while (!_idleSquashNumbers.empty()) {
        SquashedAmount* idle = _idleSquashNumbers.back().Get();
        _idleSquashNumbers.pop_back();
        if (idle != nullptr) {
            return idle;
        }
    }
    if (_squashNumbersMade < SquashNumberPoolSize) {
        return nullptr;
    }
    while (!_busySquashNumbers.empty()) {
        SquashedAmount* oldest = _busySquashNumbers.front().Get();
        _busySquashNumbers.erase(_busySquashNumbers.begin());
        if (oldest != nullptr) {
            // The old amount must reach its handler before the number is given a new one, or that
            // clay would go missing from the count.
            oldest->HandOnAmount();
            // Switched off and on again, its clip starts over.
            oldest->GetObject().SetActive(false);
            return oldest;
        }
    }
    return nullptr;
}

// A new number, idle (switched off) until taken.
SquashedAmount* FlyingGUIController::MakeSquashNumber() {
    // Callers must have checked the template, its root and the HUD parent, since all three are
    // used here directly. The number returned is in neither list: the caller puts it in the idle
    // list or takes it into use.
    engine::Object* parent = SquashedAmountHUDParent.Get();
    engine::Object* clone =
        engine::World::Current().Clone(*SquashedAmountHUDTemplate->Root(), parent, parent->GetTransform().Position()).Get();
    SquashedAmount* number = clone != nullptr ? clone->GetComponent<SquashedAmount>() : nullptr;
    if (number == nullptr) {
        // The flag limits this message to one, as a template without the component would fail
        // again at each squash.
        if (!_warnedSquashTemplate) {
            _warnedSquashTemplate = true;
            engine::Logger::Instance().Write(engine::LogLevel::Error,
                                             "FlyingGUIController's _SquashedAmountHUDTemplate has no SquashedAmount",
                                             GetObject().Name());
        }
        engine::World::Current().Destroy(clone);
        return nullptr;
    }
    // Room for the whole pool is reserved with the first number, so moving numbers between the
    // lists during the roll does not make them grow.
    if (_squashNumbersMade == 0) {
        _idleSquashNumbers.reserve(SquashNumberPoolSize);
        _busySquashNumbers.reserve(SquashNumberPoolSize);
    }
    ++_squashNumbersMade;
    clone->SetActive(false);
    // The handler holds a Ref rather than a bare pointer, because a number's clip may end after
    // the screen is gone. In that case there is no pool to go back to and the number destroys its
    // own object.
    const engine::Ref<FlyingGUIController> self(this);
    number->SetFinishedHandler([self](SquashedAmount& finished) {
        if (FlyingGUIController* screen = self.Get()) {
            screen->ReturnSquashNumber(finished);
        } else {
            engine::World::Current().Destroy(&finished.GetObject());
        }
    });
    return number;
}

// Made before the roll, so the rolling frames clone none and the pool's size is the same in
// every run.
void FlyingGUIController::FillSquashNumberPool() {
    if (SquashedAmountHUDTemplate == nullptr || SquashedAmountHUDTemplate->Root() == nullptr || !SquashedAmountHUDParent) {
        return;
    }
    // Numbers made in an earlier run still count, so entering InGame again adds none once the pool
    // is complete. A failed make does not raise the count, so the return below is what ends the
    // loop then.
    while (_squashNumbersMade < SquashNumberPoolSize) {
        SquashedAmount* number = MakeSquashNumber();
        if (number == nullptr) {
            return;
        }
        _idleSquashNumbers.emplace_back(number);
    }
}

void FlyingGUIController::ReturnSquashNumber(SquashedAmount& number) {
    number.GetObject().SetActive(false);
    // Taken out of the busy list before it joins the idle one: a number in both could be handed
    // out while still counted as showing. The search is needed because numbers need not finish in
    // the order they began.
    std::erase_if(_busySquashNumbers, [&number](const engine::Ref<SquashedAmount>& busy) { return busy.Get() == &number; });
    _idleSquashNumbers.emplace_back(&number);
}

} // namespace squelbo
