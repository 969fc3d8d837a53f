#pragma once

namespace squelbo {

// Component priorities for the per-frame calls whose order matters; every other type keeps the
// engine's 0 and runs after these. Input is polled first; the joypad driver writes its flick
// flags after the poll has cleared them and before the ball latches them; the touch readers
// follow in the order each one reads the one before. Gaps leave room for types in between.
class UpdateOrder {
public:
    static constexpr int SquelboInput = -600;
    static constexpr int InGameControllerInput = -500;
    static constexpr int HillInput = -400;
    static constexpr int SplatInput = -300;
    static constexpr int GougeInput = -200;
    static constexpr int Tumbix = -100;
};

} // namespace squelbo
