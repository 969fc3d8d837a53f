#pragma once

#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Pins the ball flat where it hit, sunk into the ground, then lets it go as it came.
class ObstacleBounceBear final : public ObstacleBounceBehaviour {
public:
    enum class State { Squashing = 0, Squashed = 1, Releasing = 2, Released = 3 };

    static constexpr float DefaultSquashTime = 1;

    void OnCreate() override;
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& ball) override;

    State CurrentState() const { return _state; }

    // Content. Nothing reads the offset; it is kept so content may carry it.
    engine::Vector3 SquashOffset{0, 0, 0.5f};
    float SquashTime = DefaultSquashTime;
    float SquashDepth = 0.7f;

    template <engine::FieldListOf<ObstacleBounceBear> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SquashOffset);
        ENGINE_FIELD(fields, SquashTime);
        ENGINE_FIELD(fields, SquashDepth);
    }

private:
    State _state = State::Released;
    float _timeBeingSquashed = 0;
    engine::Vector3 _squashPos;
    engine::Vector3 _velocity;
};

} // namespace squelbo
