#pragma once

#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

#include <limits>
#include <string_view>

namespace squelbo {

// Sucks the ball into its mouth, chews it round for a while, biting clay off, and flings it out
// the way it ends up facing.
class ObstacleBounceGroundMouth final : public ObstacleBounceBehaviour {
public:
    enum class State { Sucking = 0, Nibbling = 1, Flung = 2 };

    // Between bites, and how soon after a fling a new hit is let through.
    static constexpr float LoseClayGap = 0.25f;
    static constexpr float DefaultSuckSpeed = 10;
    static constexpr std::string_view AudioEventMunch = "MouthMunch";

    // Pulls the ball towards the target at the speed for one step; true once it is there, the
    // ball then resting on the target.
    static bool SuckStep(Tumbix& ball, const engine::Vector3& target, float speed, float dt);

    void OnCreate() override;
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& ball) override;

    State CurrentState() const { return _state; }

    // Content.
    engine::Vector3 NibblePos;
    float SuckSpeed = DefaultSuckSpeed;
    float NibbleTimeMin = 0.5f;
    float NibbleTimeMax = 1;
    float FlingSpeed = 10;
    float ClayToNibblePerSecond = 5;

    template <engine::FieldListOf<ObstacleBounceGroundMouth> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, NibblePos);
        ENGINE_FIELD(fields, SuckSpeed);
        ENGINE_FIELD(fields, NibbleTimeMin);
        ENGINE_FIELD(fields, NibbleTimeMax);
        ENGINE_FIELD(fields, FlingSpeed);
        ENGINE_FIELD(fields, ClayToNibblePerSecond);
    }

private:
    bool Suck(Tumbix& ball) const;
    void StartNibbling(Tumbix& ball);
    bool Nibble(Tumbix& ball, float dt);
    void Bite(Tumbix& ball) const;

    State _state = State::Flung;
    float _timeNibbling = 0;
    float _timeToNibble = 0;
    float _nextLoseClayTime = 0;
    // Long ago, so a hit in the game's first moments is not taken for one just after a fling.
    float _lastFlingTime = -std::numeric_limits<float>::infinity();
};

} // namespace squelbo
