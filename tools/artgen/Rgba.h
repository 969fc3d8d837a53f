#pragma once

namespace artgen {

// A colour with channels in [0, 1] (or beyond while it is being worked on).
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// From 0..255 channels.
Rgba FromBytes(int r, int g, int b, int a = 255);
Rgba Mix(const Rgba& from, const Rgba& to, double t);
// The colour channels times `factor`; alpha kept.
Rgba Shade(const Rgba& colour, double factor);
// Towards its own grey by `amount` (0 keeps it, 1 is grey).
Rgba Desaturate(const Rgba& colour, double amount);

} // namespace artgen
