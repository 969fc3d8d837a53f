#pragma once

#include "hill/HeightMapArea.h"

#include <ostream>

namespace squelbo {

// Lets test failures show an area as its four numbers.
inline void PrintTo(const HeightMapArea& area, std::ostream* out) {
    *out << '(' << area.X() << ", " << area.Y() << ", " << area.Width() << ", " << area.Length() << ')';
}

} // namespace squelbo
