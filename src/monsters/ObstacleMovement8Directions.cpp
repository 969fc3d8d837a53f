/*
 * Walks a monster along one of eight headings, with timed random turns of one step and a reversal
 * at the hill's side or beyond its leash.
 */
#include "monsters/ObstacleMovement8Directions.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace squelbo {
void ObstacleMovement8Directions::StartMovement() {
    CheckTimes(TimeInOneDirectionMin, TimeInOneDirectionMax);
    SetDirection(RandomStartDirection ? static_cast<Heading>(engine::Random::IntRange(0, TurningHeadings)) : StartDirection);
    _vectorDirection = TravelVector(Direction);
    // The default of -1 squares to 1, so the update tests MaximumRadius itself before using this.
    _maxRadiusSq = MaximumRadius * MaximumRadius;
}

void ObstacleMovement8Directions::UpdateRegularMovement() {
    // The leash comes first, so a monster turning back takes no random turn in the same step.
    if (MaximumRadius > 0 && (WorldPosition() - _leashCentre).SqrLength() > _maxRadiusSq) {
        TurnAround();
    } else if (CanChangeDirection && engine::Time::Now() >= _nextDirectionChangeTime) {
        ChangeDirection();
    }
    if (StepWithinBounds(_vectorDirection, SpeedMPS)) {
        TurnAround();
    }
}

void ObstacleMovement8Directions::ChangeDirection() {
    SetDirection(Turned(Direction, engine::Random::IntRange(0, 2) == 1 ? -1 : 1));
    _vectorDirection = TravelVector(Direction);
    _nextDirectionChangeTime = NextChangeTime(TimeInOneDirectionMin, TimeInOneDirectionMax);
}

void ObstacleMovement8Directions::TurnAround() {
    // Stationary turns to South.
    SetDirection(static_cast<Heading>((static_cast<int>(Direction) + TurningHeadings / 2) % TurningHeadings));
    _vectorDirection = TravelVector(Direction);
}

} // namespace squelbo
