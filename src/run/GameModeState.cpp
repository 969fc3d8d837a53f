/*
 * Turns a clay jacket into clay at once, sized by the powerup database for the ball's present
 * size; without the database the ball gets nothing.
 */
#include "run/GameModeState.h"

#include "ball/Tumbix.h"
#include "content/PowerupDatabase.h"

#include "engine/core/Log.h"

namespace squelbo {

void GameModeState::GiveClayBoost(Tumbix& ball) {
    PowerupDatabase* powerups = PowerupDatabase::Instance();
    if (powerups == nullptr) {
        engine::LogError("No PowerupDatabase to size the clay jacket's clay");
        return;
    }
    ball.GetClayInstantly(powerups->GetJacketClay(ball.Size()));
}

} // namespace squelbo
