/*
 * Lets the ball squash a squashable obstacle no bigger than itself and passes the clay to the
 * ball, whose current radius also sets its top speed. An obstacle without a definition cannot be
 * squashed.
 */
#include "run/GameModeStateQuest.h"

#include "ball/Tumbix.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleMould.h"

namespace squelbo {

void GameModeStateQuest::OnObstacleSquash(ObstacleMould& obstacle) {
    if (Tumbix* ball = Tumbix::Instance()) {
        ball->GetClayFromObstacle(obstacle);
    }
}

bool GameModeStateQuest::CanSquashObstacle(const Tumbix& ball, const ObstacleMould& obstacle) const {
    return obstacle.Definition != nullptr && obstacle.Definition->Squashable && ball.Size() >= obstacle.Size();
}

float GameModeStateQuest::GetCurrentMaxSpeed(Tumbix& ball) const { return ball.MaxSpeedForCurrentRadius(); }

} // namespace squelbo
