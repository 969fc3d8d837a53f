#pragma once

#include "content/HSVColour.h"

namespace squelbo {

// A monster's colour, and the one it shows while it is too big to squash.
struct ObstacleColour {
    HSVColour _Main;
    HSVColour _TooBigToSquash;
};

} // namespace squelbo
