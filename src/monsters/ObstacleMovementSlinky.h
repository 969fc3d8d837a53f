#pragma once

#include "monsters/ObstacleMovement.h"

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"

namespace squelbo {

// Flips over sideways, one flip-book cycle per flip: it jumps its move distance as the cycle
// starts and rests a while once the cycle reaches its stop frame. It moves after each frame,
// never in the fixed step.
class ObstacleMovementSlinky final : public ObstacleMovement {
public:
    enum class MoveState { West = 0, Stopped = 1, East = 2 };

    void OnLateFrame() override;
    void UpdateRegularMovement() override {}

    // The frame it rests on when flipping east, counted from 0 (the content's stop frame counts
    // from 1).
    int StopFrameIndex() const { return StopFrame - 1; }
    MoveState CurrentMoveState() const { return _currentMoveState; }
    void SetCurrentMoveState(MoveState state) { _currentMoveState = state; }

    // Counted from 1; flipping west it rests on the mirror frame of the cycle.
    int StopFrame = 1;
    float MoveDistance = 0;
    float MinStopTime = 0;
    float MaxStopTime = 0;
    MoveState DefaultMove = MoveState::West;
    bool RandomDirectionChange = false;

    template <engine::FieldListOf<ObstacleMovementSlinky> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, StopFrame);
        ENGINE_FIELD(fields, MoveDistance);
        ENGINE_FIELD(fields, MinStopTime);
        ENGINE_FIELD(fields, MaxStopTime);
        ENGINE_FIELD(fields, DefaultMove);
        ENGINE_FIELD(fields, RandomDirectionChange);
    }

protected:
    void StartMovement() override;

private:
    void SetNewMoveState();
    void CheckStopFrame(const squelbo::AnimatedSprite& anim);
    void Rest();

    engine::Ref<squelbo::AnimatedSprite> _anim;
    float _timeToStartMoving = 0;
    MoveState _currentMoveState = MoveState::Stopped;
    bool _flipped = false;
};

} // namespace squelbo
