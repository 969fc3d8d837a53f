#pragma once

namespace squelbo {

// Power plays a hill sells in one purchase.
struct PowerplayPack {
    float _Cost = 0;
    int _NumPowerplays = 0;
};

} // namespace squelbo
