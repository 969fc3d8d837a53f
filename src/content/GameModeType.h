/*
 * Numbers the game modes from 0, which makes NumModes their count.
 */
#pragma once

namespace squelbo {

enum class GameModeType { Quest = 0, MonsterLove = 1, NumModes = 2 };

} // namespace squelbo
