/*
 * Reads the count from the MonsterLove rules on every update, keeping no copy between runs.
 */
#include "ui/UIHeartsCollectedLabel.h"

#include "run/GameModeStateMonsterLove.h"

namespace squelbo {

void UIHeartsCollectedLabel::UpdateStatValue() {
    const GameModeStateMonsterLove* rules = GameModeStateMonsterLove::Instance();
    StatValue = rules == nullptr ? 0.0f : static_cast<float>(rules->Hearts);
}

} // namespace squelbo
