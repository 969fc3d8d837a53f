/*
 * Moves a monster in a zig-zag, changing heading when its timer runs out or when a step meets the
 * hill's side. Two flags remember which way it last left the middle heading, so the next change
 * undoes that turn.
 */
#include "monsters/ObstacleMovement3Directions.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace squelbo {

void ObstacleMovement3Directions::StartMovement() {
    CheckTimes(TimeInOneDirectionMin, TimeInOneDirectionMax);
    // The travel vector stays zero and the change time 0, so the first step already turns.
    SetDirection(StartDirection);
    _turnedLeft = false;
    _turnedRight = false;
}

void ObstacleMovement3Directions::UpdateRegularMovement() {
    if (engine::Time::Now() >= _nextDirectionChangeTime) {
        ChangeDirection();
    }
    if (StepWithinBounds(_vectorDirection, SpeedMPS)) {
        ChangeDirection();
    }
}

void ObstacleMovement3Directions::OnBounce() {
    SetDirection(StartDirection);
    // With the heading back in the middle, a leftover flag would trigger a return turn and shift
    // the zig-zag one step sideways.
    _turnedLeft = false;
    _turnedRight = false;
}

void ObstacleMovement3Directions::ChangeDirection() {
    int turn = 0;
    if (_turnedLeft) {
        turn = 1;
        _turnedLeft = false;
    } else if (_turnedRight) {
        turn = -1;
        // From North, a right turn gives NorthEast; this change returns to North and the next
        // picks a side again.
        _turnedRight = false;
    } else if (engine::Random::IntRange(0, 2) == 1) {
        turn = -1;
        _turnedLeft = true;
    } else {
        turn = 1;
        _turnedRight = true;
    }
    SetDirection(Turned(Direction, turn));
    _vectorDirection = TravelVector(Direction);
    _nextDirectionChangeTime = NextChangeTime(TimeInOneDirectionMin, TimeInOneDirectionMax);
}

} // namespace squelbo
