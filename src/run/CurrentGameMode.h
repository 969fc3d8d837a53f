#pragma once

#include "content/GameModeType.h"

namespace squelbo {

class GameModeState;

// Which game mode is on, read from the save each time, and the rules the run chose for it.
class CurrentGameMode {
public:
    CurrentGameMode() = delete;

    // The saved mode; Quest without a save.
    static GameModeType Type();
    static int TypeInt() { return static_cast<int>(Type()); }
    // The rules of this run. Without a game-mode controller that has chosen rules, the base
    // rules (cap 1, one life, no squash), with one error per run.
    static squelbo::GameModeState& GameModeState();
    // Whether the hill has an end: a bottom, a boss and a flight.
    static bool HasBottom() { return Type() != GameModeType::MonsterLove; }
};

} // namespace squelbo
