#pragma once

#include "content/GameModeType.h"

namespace squelbo {

// The saved current game mode.
class GameModeData {
public:
    GameModeType Current = GameModeType::Quest;
};

} // namespace squelbo
