#pragma once

namespace squelbo {

// Any is only a wildcard in spawn criteria; no definition has it.
enum class ObstacleType { Creature = 0, Native = 1, PowerUp = 2, Trap = 3, Rascal = 4, Any = 5 };

} // namespace squelbo
