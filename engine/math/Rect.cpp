/*
 * Prints a rectangle as its minimum corner followed by its size, not as two corners.
 */
#include "engine/math/Rect.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << "Rect(x " << rect.x << ", y " << rect.y << ", width " << rect.width << ", height " << rect.height
               << ')';
}

} // namespace engine
