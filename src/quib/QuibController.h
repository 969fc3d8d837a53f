#pragma once

namespace squelbo {

// The prize machine and its clay shop.
class QuibController {
public:
    // Shop items the player can pay for on the current hill.
    static int NumAffordableItems();
};

} // namespace squelbo
