#pragma once

#include "content/ClayCollection.h"
#include "run/CurrentQuest.h"

#include "engine/content/FieldList.h"
#include "engine/content/SceneManager.h"
#include "engine/core/AsyncOp.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

class HillData;

// The controller of one run, living for the whole game beside the meta-game controller: it
// loads the run's two scenes, drives their managers through initialise, reset and run, moves
// the run on from the ball's progress, the avalanche and the flight, and records the run's end.
class InGameController final : public engine::Component {
public:
    enum class State {
        NotStarted = 0,
        Loading = 1,
        ResettingForRun = 2,
        WaitingToRoll = 3,
        RollingTop = 4,
        RollingApproach = 5,
        RollingFinalMoments = 6,
        Flying = 7,
        Landed = 8,
        ShowingResults = 9,
        ConsumedByAvalanche = 10,
        ShowingResultsGameOver = 11,
        Quib = 12,
    };

    // Progress the ball must pass before the run may be paused from outside.
    static constexpr float MinProgressToPause = 1.0f;

    static InGameController* Instance() { return _instance.Get(); }
    static std::string_view StateName(State state);

    static inline engine::Event<State> StateChanged;
    static inline engine::Event<> ReturnToFrontendRequested;
    static inline engine::Event<> PlayPressedEvent;
    static inline engine::Event<> PausedEvent;
    static inline engine::Event<> UnpausedEvent;
    static inline engine::Event<> NewBestScoreEvent;
    static inline engine::Event<> RunStarted;
    static inline engine::Event<> FlickZoneEntered;
    static inline engine::Event<> RunCompletedSuccess;
    static inline engine::Event<> AskPowerPlayQuestionEvent;

    static std::string HillSceneName(int hillId);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Begins a run on the current hill: loads the run's scenes, or resets them when loaded.
    void StartRun();
    void StartLoading();
    void ResetForRun(bool delayForMinReadingTime);
    // The quest intro has been dismissed: the run rolls, or asks about a power play first.
    void QuestShown();
    void AskPowerPlayQuestion();
    void OnPowerPlayQuestionAnswered() { Run(); }
    void Run();

    void OnBossHitAnimationFinished();
    void EndRun();
    void OnMetersFlown(int meters);
    void Landed();
    void RecordClay();
    void OnTumbixDead();
    void CollectHearts();
    void SaveRunData();
    void RecordHillStats();

    void FinishedAnimatingResults() { SetState(State::ShowingResults); }
    void OnReturnedToResults() { SetState(State::ShowingResults); }
    void GoToShop();
    void PressedPlay() { PlayPressedEvent.Raise(); }
    void OnReturnToFrontendRequested(engine::Object* panel);
    void OnFailedRun(CurrentQuest::QuestFailReason reason);
    // Unloads the run side and closes the prize machine down.
    void CloseDown();

    void SetState(State state);
    void Pause(bool pauseGouges);
    void Unpause();

    State CurrentState() const { return _currentState; }
    bool IsLoading() const { return _currentState == State::Loading; }
    bool ReadyToShow() const { return _currentState > State::ResettingForRun; }
    bool CanFlick() const { return _currentState == State::RollingApproach || _currentState == State::RollingFinalMoments; }
    bool IsRolling() const { return _currentState >= State::RollingTop && _currentState <= State::RollingFinalMoments; }
    bool CanPause() const;

    int MetersFlown = 0;
    ClayCollection ClayCollectedThisRun;
    bool DoneBestScoreEvent = false;
    float CurrentRunTime = 0;
    float RunTimeAtFinish = 0;
    bool Paused = false;
    bool PausedGouges = false;
    bool Loaded = false;
    bool ScenesLoaded = false;
    float MinTipReadingTime = 3.0f;

    template <engine::FieldListOf<InGameController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MinTipReadingTime);
    }

private:
    engine::Routine LoadAsync();
    void UpdateLoading();
    void UpdateResetting();
    void UpdateRollingTop();
    void UpdateRollingApproach();
    void UpdateFlying();
    void ReportUnknownState();
    // The quest, when the run has one and the mode plays quests.
    static CurrentQuest* QuestInPlay();

    State _currentState = State::NotStarted;
    // The unknown state last reported, so a frame in it does not repeat the error.
    std::optional<State> _reportedUnknownState;
    int _powerUpsRemainingAtStart = 0;
    std::optional<engine::AsyncOp<engine::Scene>> _hillLoader;
    float _runTime = 0;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<InGameController> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
