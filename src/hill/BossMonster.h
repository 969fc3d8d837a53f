#pragma once

#include "engine/core/Event.h"

namespace squelbo {

// The boss at the hill's bottom. So far only the event it raises when its hit is over and the
// ball's flight begins.
class BossMonster {
public:
    BossMonster() = delete;

    static inline engine::Event<> BossHitComplete;
};

} // namespace squelbo
