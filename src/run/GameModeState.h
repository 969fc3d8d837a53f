#pragma once

#include "engine/core/Component.h"

namespace squelbo {

class ObstacleMould;
class Tumbix;

// The rules of a game mode, as the ball asks them: squash or bounce, lives, the speed cap and
// the clay jacket's reward. These base rules squash nothing, cap at 1 and keep one life.
class GameModeState : public engine::Component {
public:
    virtual void OnResetForRun() {}
    virtual void OnObstacleSquash(ObstacleMould& /*obstacle*/) {}
    virtual void OnObstacleBounce(ObstacleMould& /*obstacle*/) {}
    virtual bool CanSquashObstacle(const Tumbix& /*ball*/, const ObstacleMould& /*obstacle*/) const { return false; }
    virtual int Lives() const { return 1; }
    virtual float GetCurrentMaxSpeed(Tumbix& /*ball*/) const { return 1; }
    // The jacket's clay for the ball's size, given at once.
    virtual void GiveClayBoost(Tumbix& ball);

    bool HasLivesLeft() const { return Lives() > 0; }
};

} // namespace squelbo
