/*
 * Plain colour arithmetic on channels where 1 is full, with no clamping of results or of the blend
 * amounts.
 */
#include "Rgba.h"

#include "Maths.h"

namespace artgen {

Rgba FromBytes(int r, int g, int b, int a) { return {r / 255.0, g / 255.0, b / 255.0, a / 255.0}; }

Rgba Mix(const Rgba& from, const Rgba& to, double t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Rgba Shade(const Rgba& colour, double factor) { return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a}; }

// Blends towards the colour's weighted grey: pure red at amount 1 becomes 0.299 in each channel,
// with alpha kept.
Rgba Desaturate(const Rgba& colour, double amount) {
    const double grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    return Mix(colour, {grey, grey, grey, colour.a}, amount);
}

} // namespace artgen
