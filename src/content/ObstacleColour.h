#pragma once

#include "engine/content/FieldList.h"

#include "content/HSVColour.h"

namespace squelbo {

// A monster's colour, and the one it shows while it is too big to squash.
struct ObstacleColour {
    HSVColour Main;
    HSVColour TooBigToSquash;

    template <engine::FieldListOf<ObstacleColour> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Main);
        ENGINE_FIELD(fields, TooBigToSquash);
    }
};

} // namespace squelbo
