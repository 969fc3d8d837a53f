/*
 * Pairs the layer numbers with their scene names; a layer added to the class needs an entry here
 * too.
 */
#include "foundation/PhysicsLayers.h"

namespace squelbo {

std::vector<std::pair<int, std::string>> PhysicsLayers::Names() {
    return {{Default, "Default"}, {Hill, "Hill"},         {Gouge, "Gouge"},   {Tumbix, "Tumbix"},
            {Ramp, "Ramp"},       {Frontend, "Frontend"}, {Widget, "Widget"}, {Quib, "Quib"}};
}

} // namespace squelbo
