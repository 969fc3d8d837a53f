#pragma once

#include "content/GameModeType.h"
#include "content/HillCollapseParams.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <limits>
#include <utility>
#include <vector>

namespace squelbo {

class Tumbix;

// The avalanche behind the ball: its front, a distance down the hill moved each fixed step. It
// waits for the run to get going, chases the ball at a speed that grows with the ball's
// progress, never lags more than a set distance, and is held for a moment just behind the ball
// before it may catch it. With a bottom to reach it stops past the horizon and backs out of
// view; in MonsterLove the player's matches and bounces set how far back it may lag.
class HillCollapser final : public engine::Component {
public:
    enum class State { WaitingToRoll = 0, Rolling = 1, Stopped = 2, ConsumingTumbix = 3, ConsumedTumbix = 4 };

    static constexpr int MaxLevel = 2;
    static constexpr int MinLevel = 0;
    static constexpr int StartLevel = 1;
    static constexpr float MetersPerLevel = 1.5f;
    // The visible avalanche backs off to about here once stopped.
    static constexpr float FurthestBackOff = -20;
    // A sweep never crawls slower than this, so a top edge behind the ball still ends the run.
    static constexpr float MinConsumeSpeed = 1;

    static inline engine::Event<State> StateChanged;

    static HillCollapser* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    State CurrentState() const { return _currentState; }
    bool Stopped() const { return _currentState == State::Stopped || _currentState == State::ConsumedTumbix; }
    // The front at or beyond the ball.
    bool ReachedTumbix() const;
    float TimeToDeath() const { return _params.TimeToDeath; }
    int LevelIndex() const { return Level; }

    void Reset();
    void StartConsumingTumbix();
    void OnHeartsMatched();
    void OnLoveObstacleHit();

    // Metres down the hill, like the ball's progress.
    float PointOfCollapse = std::numeric_limits<float>::lowest();
    // Applied to the avalanche's scene object only.
    float BackOffAmount = 0;
    float CurrentSpeed = 0;
    float NormalisedSpeed = 0;
    float BackOffSpeed = 3;
    int Level = StartLevel;
    bool ForceDeath = false;

    template <engine::FieldListOf<HillCollapser> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, BackOffSpeed);
    }

private:
    void SetState(State state);
    void StepRolling(Tumbix& ball, float step);
    void StepStopped(float step);
    void StepConsuming(float step);
    float SpeedFor(Tumbix& ball, float normalised, float progress) const;
    void RepairParams(int hillId);

    HillCollapseParams _params;
    GameModeType _mode = GameModeType::Quest;
    bool _hasBottom = true;
    float _progressForMaxSpeed = 0;
    float _monsterLoveProgressForMaxSpeed = 0;
    float _showHorizonProgress = 0;
    float _currentWarningTime = 0;
    State _currentState = State::WaitingToRoll;
    // The hill and mode whose faulty values were last reported, so each reset does not repeat it.
    std::pair<int, GameModeType> _reported{0, GameModeType::Quest};
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<HillCollapser> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of HillCollapser"}};
};

} // namespace squelbo
