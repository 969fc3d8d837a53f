/*
 * Walks a monster sideways at constant speed in the fixed step, and draws a side again once the
 * current one's time has run out. StartMovement makes the first choice, so a direction and a
 * deadline are set before stepping begins.
 */
#include "monsters/ObstacleMovementEastWest.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace squelbo {

void ObstacleMovementEastWest::StartMovement() {
    CheckTimes(TimeInOneDirectionMin, TimeInOneDirectionMax);
    ChooseSide();
}

void ObstacleMovementEastWest::UpdateRegularMovement() {
    if (engine::Time::Now() >= _nextDirectionChangeTime) {
        ChooseSide();
    }
    const engine::Vector3 position = WorldPosition();
    // Signed by the direction: heading west at speed 2 with a fixed step of 0.02, x changes by
    // -0.04.
    const engine::Vector3 step = _vectorDirection * (SpeedMPS * engine::Time::FixedDeltaTime());
    // Held at an edge it steps back instead, keeping its side until the next choice.
    SetWorldPosition(HasBreachedBounds(position.x + step.x) ? position - step : position + step);
}

void ObstacleMovementEastWest::ChooseSide() {
    const bool east = engine::Random::IntRange(0, 2) == 1;
    _vectorDirection = east ? engine::Vector3(1, 0, 0) : engine::Vector3(-1, 0, 0);
    SetDirection(east ? Heading::East : Heading::West);
    _nextDirectionChangeTime = NextChangeTime(TimeInOneDirectionMin, TimeInOneDirectionMax);
}

} // namespace squelbo
