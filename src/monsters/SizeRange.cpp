/*
 * Tracks a minimum and a maximum that start out inverted, so the first size added becomes both.
 */
#include "monsters/SizeRange.h"

#include <limits>

namespace squelbo {

SizeRange::SizeRange() { Clear(); }

void SizeRange::Clear() {
    Min = std::numeric_limits<float>::max();
    Max = -std::numeric_limits<float>::max();
}

void SizeRange::Add(float size) {
    if (size < Min) {
        Min = size;
    }
    if (size > Max) {
        Max = size;
    }
}

} // namespace squelbo
