#pragma once

#include "content/ClayCollection.h"
#include "run/GameModeState.h"

#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <unordered_set>

namespace squelbo {

class ObstacleDefinition;

// The endless mode: every squashed monster gives hearts; one monster of each of the three
// colours in a row completes a match, which raises the heart multiplier (up to 5) and squashes
// what the ball cannot; a repeated colour or a bounce breaks the hearts held. The hearts turn
// into clay when the avalanche ends the run.
class GameModeStateMonsterLove final : public GameModeState {
public:
    enum class State { Vulnerable = 0, Invulnerable = 1 };

    static constexpr int NumMatchColours = 3;
    static constexpr float InvulnerableSeconds = 0.5f;

    static GameModeStateMonsterLove* Instance() { return _instance.Get(); }

    // Colour index and hearts added.
    static inline engine::Event<int, int> HeartCollectedEvent;
    // Once per colour held, in colour order.
    static inline engine::Event<int> HeartBrokenEvent;
    // The multiplier now in force.
    static inline engine::Event<int> HeartsMatchedEvent;
    static inline engine::Event<> ObstalceHitEvent;
    // After the broken hearts, every time hearts break.
    static inline engine::Event<> MultiplierDownEvent;

    void OnCreate() override;
    // The half second of invulnerability runs on game time, so it also runs out while paused.
    void OnFrame() override;
    void OnDestroy() override;

    void OnResetForRun() override;
    void OnObstacleSquash(ObstacleMould& obstacle) override;
    void OnObstacleBounce(ObstacleMould& obstacle) override;
    // Size plays no part: monsters and power-up monsters squash, natives and traps only under
    // the shrink power-up.
    bool CanSquashObstacle(const Tumbix& ball, const ObstacleMould& obstacle) const override;
    float GetCurrentMaxSpeed(Tumbix& ball) const override;
    // Hearts instead of clay: half the jacket's clay for the smallest ball, rounded up.
    void GiveClayBoost(Tumbix& ball) override;

    bool HasColourToMatch() const;
    bool CanBeCollected(int colourIndex) const;
    // Whether squashing the monster now adds to the match; false for a colour outside the match.
    bool HasAHeart(const ObstacleMould& obstacle) const;
    static bool IsMatchable(const ObstacleDefinition& definition);
    bool MatchComplete() const;
    int HeartMultiplier() const { return _heartMultiplier; }
    // Adds the hearts' clay, rounded up, to ClayCollected and returns it.
    const ClayCollection& ConvertHeartsToClayCollection();

    int Hearts = 0;
    std::array<bool, NumMatchColours> ColoursCollected{};
    // Kept for the screens; none where the colour is not held.
    std::array<engine::Ref<const ObstacleDefinition>, NumMatchColours> ObstacleDefintionsCollected;
    ClayCollection ClayCollected;

private:
    // Moulds may have more colours than the match has; those give hearts but no colour, with
    // one warning per mould.
    bool HasMatchColour(const ObstacleMould& obstacle) const;
    void AddToMatch(int colourIndex, const ObstacleDefinition& definition);
    // At the multiplier in force, doubled under the flame.
    int HeartsFor(const ObstacleDefinition& definition) const;
    void CompleteMatch();
    void BreakHearts();
    void ClearMatch();

    State _currentState = State::Vulnerable;
    float _nextStateTime = 0;
    int _heartMultiplier = 1;
    int _maxHeartMultiplier = 5;
    mutable std::unordered_set<std::string> _mouldsWithoutMatchColour;

    static inline engine::InstanceSlot<GameModeStateMonsterLove> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of GameModeStateMonsterLove"}};
};

} // namespace squelbo
