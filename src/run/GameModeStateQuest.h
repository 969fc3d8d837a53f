#pragma once

#include "run/GameModeState.h"

namespace squelbo {

// The main mode: the ball squashes what it is big enough for and takes its clay.
class GameModeStateQuest final : public GameModeState {
public:
    void OnObstacleSquash(ObstacleMould& obstacle) override;
    // Equal sizes squash.
    bool CanSquashObstacle(const Tumbix& ball, const ObstacleMould& obstacle) const override;
    float GetCurrentMaxSpeed(Tumbix& ball) const override;
};

} // namespace squelbo
