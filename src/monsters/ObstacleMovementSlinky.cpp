/*
 * Moves a monster in jumps timed by its flip-book, as a small state machine run after each frame.
 * A flip west or east shifts the position once on frame 0, then Rest stops it at the stop frame
 * and sets a deadline; past that, SetNewMoveState picks the next flip. _flipped carries the
 * progress of one flip between calls, and StartMovement must have found the flip-book before
 * anything moves.
 */
#include "monsters/ObstacleMovementSlinky.h"

#include "run/InGameController.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <utility>

namespace squelbo {
namespace {

bool RunPaused() {
    const InGameController* run = InGameController::Instance();
    // With no controller the run counts as not paused.
    return run != nullptr && run->Paused;
}

} // namespace

void ObstacleMovementSlinky::StartMovement() {
    if (MinStopTime > MaxStopTime) {
        engine::LogError(engine::Format("{0}: _MinStopTime {1} is above _MaxStopTime {2}; they are used the other way round",
                                        NameForLog(), MinStopTime, MaxStopTime));
        // Swapped in the fields themselves, because Rest passes them on as the lower and upper end
        // of its draw.
        std::swap(MinStopTime, MaxStopTime);
    }
    // Standing still, the visuals play "Default": the flip.
    SetDirection(Heading::Stationary);
    SetNewMoveState();
    _anim = VisualsFlipBook();
    if (const AnimatedSprite* anim = _anim.Get()) {
        CheckStopFrame(*anim);
    }
}

void ObstacleMovementSlinky::OnLateFrame() {
    AnimatedSprite* anim = _anim.Get();
    // A one-shot (the bounce) owns the flip-book until it ends; stopping it would hold the
    // monster in its bounce for good.
    if (anim == nullptr || VisualsPlayingOneShot()) {
        return;
    }
    // Only the animation is halted here; state and deadline stay as they are, and the play call of
    // a running flip starts it again after the pause.
    if (RunPaused()) {
        anim->Stop();
        return;
    }
    engine::Vector3 position = WorldPosition();
    switch (_currentMoveState) {
    case MoveState::West:
        anim->PlayBackward();
        // Frame 0 may be seen on several calls, so _flipped keeps the jump to one per flip.
        if (!_flipped && anim->CurrentFrame() == 0) {
            position.x -= MoveDistance;
            // Played backward, the cycle needs the mirrored stop frame: with 10 frames and
            // StopFrame 3, west rests on index 9 - 3 + 1 = 7, east on index 2.
            _flipped = true;
        } else if (_flipped && anim->CurrentFrame() == anim->LastFrame() - StopFrame + 1) {
            Rest();
        }
        break;
    case MoveState::East:
        anim->PlayForward();
        if (!_flipped && anim->CurrentFrame() == 0) {
            position.x += MoveDistance;
            _flipped = true;
        } else if (_flipped && anim->CurrentFrame() == StopFrameIndex()) {
            Rest();
        }
        break;
    case MoveState::Stopped:
        anim->Stop();
        // Cleared at rest so that the next flip can jump again.
        _flipped = false;
        if (engine::Time::Now() > _timeToStartMoving) {
            SetNewMoveState();
        }
        break;
    }
    SetWorldPosition(position);
}

void ObstacleMovementSlinky::SetNewMoveState() {
    _currentMoveState = DefaultMove;
    if (RandomDirectionChange) {
        _currentMoveState = engine::Random::IntRange(0, 2) == 1 ? MoveState::West : MoveState::East;
    }
    const float distance = _currentMoveState == MoveState::East ? MoveDistance : -MoveDistance;
    // The landing place is tested before the flip starts, as the jump itself has no bounds check.
    // At x 4 with distance 2, east would land on 6; if that is out of bounds, it flips west
    // towards 2.
    if (HasBreachedBounds(WorldPosition().x + distance)) {
        _currentMoveState = _currentMoveState == MoveState::East ? MoveState::West : MoveState::East;
    }
}

void ObstacleMovementSlinky::CheckStopFrame(const AnimatedSprite& anim) {
    const int frames = anim.LastFrame() + 1;
    if (StopFrame >= 1 && StopFrame <= frames) {
        return;
    }
    // With 12 frames a StopFrame of 15 becomes 12 and 0 becomes 1. The inner max keeps the upper
    // limit from falling below 1, which std::clamp does not allow.
    const int kept = std::clamp(StopFrame, 1, std::max(frames, 1));
    engine::LogError(engine::Format("{0}: _StopFrame {1} is outside its flip-book's frames 1 to {2}; {3} is used",
                                    NameForLog(), StopFrame, frames, kept));
    StopFrame = kept;
}

void ObstacleMovementSlinky::Rest() {
    _currentMoveState = MoveState::Stopped;
    _timeToStartMoving = engine::Time::Now() + engine::Random::FloatRange(MinStopTime, MaxStopTime);
}

} // namespace squelbo
