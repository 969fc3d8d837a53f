#pragma once

#include <string>
#include <utility>
#include <vector>

namespace squelbo {

// Layer numbers the scenes, ray casts and input agree on.
class PhysicsLayers {
public:
    static constexpr int Default = 0;
    static constexpr int Hill = 8;
    static constexpr int Gouge = 9;
    static constexpr int Tumbix = 10;
    static constexpr int Ramp = 11;
    static constexpr int Frontend = 12;
    static constexpr int Widget = 13;
    static constexpr int Quib = 14;

    // Every layer with the name scenes give it, for the engine's configuration.
    static std::vector<std::pair<int, std::string>> Names();
};

class PhysicsLayerMasks {
public:
    static constexpr int Hill = 1 << PhysicsLayers::Hill;
    static constexpr int Gouge = 1 << PhysicsLayers::Gouge;
    static constexpr int Tumbix = 1 << PhysicsLayers::Tumbix;
    static constexpr int Ramp = 1 << PhysicsLayers::Ramp;
    static constexpr int Frontend = 1 << PhysicsLayers::Frontend;
    static constexpr int Widget = 1 << PhysicsLayers::Widget;
    static constexpr int Quib = 1 << PhysicsLayers::Quib;
    // Everything a cursor can touch on a screen.
    static constexpr int ANYGUI = Frontend | Widget | Quib;
};

} // namespace squelbo
