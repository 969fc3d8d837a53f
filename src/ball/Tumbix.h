#pragma once

#include "ball/FlightData.h"
#include "content/ClayCollection.h"
#include "content/ClayData.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/math/Vector3.h"

namespace squelbo {

class ObstacleMould;
class PowerUpManager;

// The player's ball. So far: where it is, how big, and the speed caps the game modes ask for;
// rolling, growth and flight come with the run.
class Tumbix final : public engine::Component {
public:
    enum class State {
        NotStarted = 0,
        HillRolling = 1,
        Bounced = 2,
        FinalMomentsRolling = 3,
        Flying = 4,
        Landed = 5,
        ConsumedByAvalanche = 6,
    };

    static Tumbix* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // Metres down the hill: the ball's world z.
    float Progress() const;
    // The furthest progress this run; reading it catches up with the current progress.
    float MaxProgress();
    static float ProgressSafe();
    static engine::Vector3 Position();

    float RadiusMeters() const;
    float RadiusGained() const { return RadiusScale - 1.0f; }
    float MaxSpeedForCurrentRadius() const;
    float MaxSpeedForMonsterLove();
    float NormalisedSpeedForMonsterLove();

    PowerUpManager* PowerUps() const;

    void ResetForRun();
    void StartRun();

    State CurrentState() const { return _state; }
    bool Landed() const { return _state == State::Landed; }
    bool Launched() const { return _state == State::Flying || _state == State::Landed; }
    bool IsInAvalanche() const { return _state == State::ConsumedByAvalanche; }

    // Whole metres flown so far, and the whole metres the plan flies.
    int FlightProgress() const;
    int DistanceToFly() const;

    // Growth and clay arrive with the monsters.
    void Pulse() {}
    void GetClayFromObstacle(ObstacleMould&) {}
    void GetClayInstantly(const ClayData&) {}

    float RadiusScale = 1.0f;
    float Size = 1.0f;
    ClayCollection ClayCollected;
    int ClayCollectedDisplayAmount = 0;
    bool PowerPlayActive = false;
    FlightData Flight;

    template <engine::FieldListOf<Tumbix> F>
    static void Describe(F&) {}

private:
    void SetState(State state);

    State _state = State::NotStarted;
    float _maxProgress = 0;

    static inline engine::InstanceSlot<Tumbix> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
