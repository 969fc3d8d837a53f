#pragma once

#include "run/InGameController.h"
#include "run/SquashedAmount.h"
#include "screens/ClayCounterGUIController.h"
#include "screens/PrizeGUIController.h"
#include "screens/QuestGUIController.h"
#include "ui/UISpriteAnimationControlled.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class ParticleEffect;
class WidgetLabel;
} // namespace engine

namespace squelbo {

enum class GameButtonType;
struct HSVColour;
class LocalisableText;
class MonsterLoveGUIController;
class UICurrentClayCollectionLabel;
class UISpriteAnimation;

// The screen that goes with a run from its first frame until the player leaves the results:
// the quest intro, the in-run overlay, the distance panel in flight, then the results sequence
// (distance, prize bar, clay count) and its buttons. It lives on the run's main panel, so it is
// switched off while the pause menu or the prize machine's panel shows and starts afresh each
// time the main panel comes back.
class FlyingGUIController final : public engine::Component {
public:
    enum class State {
        Off = 0,
        QuestIntro = 1,
        InGame = 2,
        Flying = 3,
        StartGameOverSequence = 4,
        FinalGameOver = 5,
        ReturnToGameOver = 6,
        QuestComplete = 7,
        SwitchToResults = 8,
        HighlightDistancePanel = 9,
        HighlightPowerPlayPanel = 10,
        CountDistanceForPowerPlays = 11,
        MoveClayCollectedPanels = 12,
        ConvertHeartsToClay = 13,
        CountClay = 14,
        FinalResults = 15,
        ReturnToResults = 16,
        Quib = 17, // no operations; never requested
        TransitionOut = 18,
    };
    static constexpr std::size_t StateCount = 19;

    enum class ExitPath { NotSet = 0, Restart = 1, Exit = 2, Shop = 3 };
    enum class ResultMode { Success = 0, Failure = 1, Unknown = 2 };

    // Called with the icon's amount when it reaches the clay counter.
    using AddAmountHandler = SquashedAmount::AddAmountHandler;

    static constexpr std::string_view DistancePanelTransInAnim = "DistancePanelTransIn";
    static constexpr std::string_view DistancePanelReturnInAnim = "DistanceReturnIn";
    static constexpr std::string_view DistancePanelTransOutAnim = "DistancePanelTransOut";
    static constexpr std::string_view DistancePanelHighlightAnim = "DistanceShow";
    static constexpr std::string_view DistancePanelNewBestAnim = "DistanceBest";
    static constexpr std::string_view DistancePanelMonsterLoveStart = "DistanceLMTransIn";
    static constexpr std::string_view DistancePanelMonsterLoveFinish = "DistanceLMTransOut";
    static constexpr std::string_view NextPowerPlayPanelTransInAnim = "NextPPTransIn";
    static constexpr std::string_view NextPowerPlayPanelTransOutAnim = "NextPPTransOut";
    static constexpr std::string_view NextPowerPlayPanelHighlightAnim = "NextPPShow";
    static constexpr std::string_view ClayCollectedRepositionAnim = "ClayCollectedShow";
    static constexpr std::string_view ClayCollectedTransOutAnim = "ClayCollectedTransOut";
    static constexpr std::string_view ClayCollectedTransInAnim = "ClayCollectedIn 1";
    static constexpr std::string_view ClayCollectedLoseClayAnim = "CounterLoseClay";
    static constexpr std::string_view ClayCollectedAnimReadyToConvert = "ClayCollectedHearts";
    static constexpr std::string_view ClayTotalTransInAnim = "ClayTotalTransIn";
    static constexpr std::string_view ClayTotalTransOutAnim = "ClayTotalTransOut";
    static constexpr std::string_view ClayTotalFinished = "ClayTotalFinished";
    static constexpr std::string_view QuibCheerAnim = "VeryHappy";

    static FlyingGUIController* Instance() { return _instance.Get(); }
    static std::string_view StateName(State state);

    // The clay count has finished: the run shows its results.
    static inline engine::Event<> FinishedAnimatingResults;
    // Switched on again once the run has ended (back from the prize machine's panel).
    static inline engine::Event<> ReturnedToResults;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    // A number floats up from the squash and hands its amount over as it reaches the counter;
    // without a number template the amount is handed over at once.
    void SpawnSquashedAmountIcon(int amount, const HSVColour& colour, const AddAmountHandler& addAmountHandler);
    // The star burst of a boss hit.
    void PlayBossHitAnim();

    State CurrentState() const { return _currentState; }
    State RequestedState() const { return _nextState; }
    ExitPath CurrentExitPath() const { return _exitPath; }
    ResultMode CurrentResultMode() const { return _resultMode; }
    bool SkipRequested() const { return _skipRequested; }
    bool GotNewBestScore() const { return _gotNewBestScore; }
    int LastHillLevelUsedForRatePrompt() const { return _lastHillLevelUsedForRatePrompt; }
    std::string_view ButtonsTransInAnim() const;
    std::string_view ButtonsTransOutAnim() const;

    // Sub-screens; none when the content left them out (an error at creation says so).
    QuestGUIController* QuestScreen() { return QuestPanel ? &*QuestPanel : nullptr; }
    PrizeGUIController* PrizeScreen() { return PrizeGUI ? &*PrizeGUI : nullptr; }
    ClayCounterGUIController* ClayCounterScreen() { return ClayCounterGUI ? &*ClayCounterGUI : nullptr; }
    MonsterLoveGUIController* MonsterLoveScreen() const;
    // Numbers back in the pool, ready for the next squash.
    std::size_t IdleSquashNumbers() const { return _idleSquashNumbers.size(); }
    // The most numbers a run shows at once. The pool is made this size as a run starts, and a
    // squash beyond it cuts the oldest showing number short (its amount handed on at once), so
    // however busy a run gets, the numbers never grow in number.
    static constexpr std::size_t SquashNumberPoolSize = 8;

    std::shared_ptr<engine::Template> SquashedAmountHUDTemplate;
    engine::Ref<engine::Object> SquashedAmountHUDParent;
    engine::Ref<engine::Object> DistancePanel;
    engine::Ref<engine::Object> DistancePanelResultsBackground;
    engine::Ref<LocalisableText> DistanceTitleLabel;
    engine::Ref<engine::WidgetLabel> DistanceValueLabel;
    engine::Ref<LocalisableText> DistanceGameOverLabel;
    engine::Ref<engine::Object> DistanceBestBadge;
    engine::Ref<engine::Object> DistanceHighlightBorder;
    engine::Ref<LocalisableText> DistanceBestLabel;
    std::optional<PrizeGUIController> PrizeGUI;
    engine::Ref<engine::Object> NextPowerPlayPanel;
    engine::Ref<engine::Animation> FloatDownDistanceAnim;
    engine::Ref<engine::Object> ClayCollectedPanel;
    engine::Ref<UICurrentClayCollectionLabel> ClayCollectedValueLabel;
    engine::Ref<UISpriteAnimation> ClayCollectedSpriteAnim;
    std::optional<ClayCounterGUIController> ClayCounterGUI;
    engine::Ref<engine::Object> ClayTotalPanel;
    engine::Ref<engine::Animation> ClayTotalAnimation;
    engine::Ref<engine::Object> PowerupPanel;
    engine::Ref<engine::Object> ButtonsPanel;
    engine::Ref<engine::Object> StarBurstObject;
    engine::Ref<engine::ParticleEffect> StarBurstParticles;
    std::string StarBurstAnim = "StarBurst1";
    std::optional<QuestGUIController> QuestPanel;
    engine::Ref<engine::Object> PauseButton; // optional

    template <engine::FieldListOf<FlyingGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SquashedAmountHUDTemplate);
        ENGINE_FIELD(fields, SquashedAmountHUDParent);
        ENGINE_FIELD(fields, DistancePanel);
        ENGINE_FIELD(fields, DistancePanelResultsBackground);
        ENGINE_FIELD(fields, DistanceTitleLabel);
        ENGINE_FIELD(fields, DistanceValueLabel);
        ENGINE_FIELD(fields, DistanceGameOverLabel);
        ENGINE_FIELD(fields, DistanceBestBadge);
        ENGINE_FIELD(fields, DistanceHighlightBorder);
        ENGINE_FIELD(fields, DistanceBestLabel);
        ENGINE_FIELD(fields, PrizeGUI);
        ENGINE_FIELD(fields, NextPowerPlayPanel);
        ENGINE_FIELD(fields, FloatDownDistanceAnim);
        ENGINE_FIELD(fields, ClayCollectedPanel);
        ENGINE_FIELD(fields, ClayCollectedValueLabel);
        ENGINE_FIELD(fields, ClayCollectedSpriteAnim);
        ENGINE_FIELD(fields, ClayCounterGUI);
        ENGINE_FIELD(fields, ClayTotalPanel);
        ENGINE_FIELD(fields, ClayTotalAnimation);
        ENGINE_FIELD(fields, PowerupPanel);
        ENGINE_FIELD(fields, ButtonsPanel);
        ENGINE_FIELD(fields, StarBurstObject);
        ENGINE_FIELD(fields, StarBurstParticles);
        ENGINE_FIELD(fields, StarBurstAnim);
        ENGINE_FIELD(fields, QuestPanel);
        ENGINE_FIELD(fields, PauseButton);
    }

private:
    using StateFn = void (FlyingGUIController::*)();

    void BuildStateTables();
    void CheckReferences();
    void Subscribe();
    void RequestState(State state) { _nextState = state; }
    void ChangeToRequestedState();

    void OnRunStateChanged(InGameController::State state);
    void OnNewBestScore();
    void OnPaused();
    void OnUnpaused();
    void OnClayBouncedOff();
    void OnButtonPressed(GameButtonType button);
    void OnBackPressed();
    void ExitTo(ExitPath path);
    void StartGameOverStates();

    // The state operations, by table.
    void EnterQuestIntro();
    void UpdateQuestIntro();
    void ExitQuestIntro();
    void EnterInGame();
    void UpdateInGame();
    void ExitInGame();
    void EnterFlying();
    void UpdateFlying();
    void EnterStartGameOverSequence();
    void UpdateStartGameOverSequence();
    void ExitStartGameOverSequence();
    void EnterFinalGameOver();
    void ExitFinalGameOver();
    void EnterReturnToGameOver();
    void EnterQuestComplete();
    void UpdateQuestComplete();
    void ExitQuestComplete();
    void EnterSwitchToResults();
    void UpdateSwitchToResults();
    void EnterHighlightDistancePanel();
    void UpdateHighlightDistancePanel();
    void ExitHighlightDistancePanel();
    void EnterHighlightPowerPlayPanel();
    void UpdateHighlightPowerPlayPanel();
    void UpdateCountDistanceForPowerPlays();
    void EnterMoveClayCollectedPanels();
    void UpdateMoveClayCollectedPanels();
    void EnterConvertHeartsToClay();
    void UpdateConvertHeartsToClay();
    void ExitConvertHeartsToClay();
    void EnterCountClay();
    void UpdateCountClay();
    void ExitCountClay();
    void EnterFinalResults();
    void UpdateFinalResults();
    void ExitFinalResults();
    void EnterReturnToResults();
    void ExitReturnToResults();
    void EnterTransitionOut();
    void UpdateTransitionOut();
    void ExitTransitionOut();
    void Nothing() {}

    // Shared steps of the states.
    bool QuestScreenFinished();
    void SetBestElements(bool on);
    void SetGameOverElements(bool on);
    void ButtonsIn();
    void PlayBestDistanceAnimation();
    void AskForReviewOnNewBest();
    void SetClayGroupActive(bool active);
    void SetPauseButtonActive(bool active);
    void SettleQuestWithoutScreen();
    engine::Object* ClayGroup() const;

    engine::Ref<SquashedAmount> TakeSquashNumber();
    SquashedAmount* MakeSquashNumber();
    SquashedAmount* ReuseSquashNumber();
    void FillSquashNumberPool();
    void ReturnSquashNumber(SquashedAmount& number);

    std::array<StateFn, StateCount> _stateEnterFn{};
    std::array<StateFn, StateCount> _stateUpdateFn{};
    std::array<StateFn, StateCount> _stateExitFn{};

    engine::Ref<MonsterLoveGUIController> _monsterLoveGUI;
    bool _gotNewBestScore = false;
    bool _shownNewBestScore = false;
    ExitPath _exitPath = ExitPath::NotSet;
    bool _skipRequested = false;
    ResultMode _resultMode = ResultMode::Unknown;
    State _currentState = State::Off;
    int _lastHillLevelUsedForRatePrompt = 1;
    float _stateTimer = 0;
    State _nextState = State::Off;
    bool _quibPositionedMidFlight = false;
    bool _zoomInPlayed = false;
    // Counts the switch-ons, so a change of state that switched the screen off and on again
    // (through the panel stack) keeps the fresh start.
    unsigned _starts = 0;
    bool _warnedSquashTemplate = false;

    std::vector<engine::Ref<SquashedAmount>> _idleSquashNumbers;
    // The numbers showing, oldest first.
    std::vector<engine::Ref<SquashedAmount>> _busySquashNumbers;
    std::size_t _squashNumbersMade = 0;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<FlyingGUIController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one fflyingguicontroller instance"}};
};

} // namespace squelbo
