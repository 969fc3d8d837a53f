/*
 * Builds noise by hashing lattice corners with the seed and blending between them. The tiled and
 * solid forms each sum octaves, and each octave takes its corner values from Lattice. Nothing is
 * stored but the seed, so the same seed and point give the same value whatever the order of calls.
 */
#include "Noise.h"

#include "Maths.h"
#include "Rng.h"

#include <cmath>

namespace artgen {
namespace {

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without visible creases; Fade(0.5) is 0.5.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The C++ remainder keeps the sign of i: with 4 cells, -1 % 4 is -1, which becomes 3. Corner 4
// wraps to 0.
std::int64_t Wrap(std::int64_t i, int cells) {
    const std::int64_t r = i % cells;
    return r < 0 ? r + cells : r;
}

} // namespace

// The shift leaves 53 bits of a 64-bit hash, as many as a double holds exactly. Scaling by 2 /
// 2^53 and taking off 1 gives [-1, 1).
double Noise::Lattice(std::int64_t x, std::int64_t y, std::int64_t z) const {
    return static_cast<double>(Hash(_seed, x, y, z) >> 11) * (2.0 / 9007199254740992.0) - 1;
}

double Noise::TiledOctave(double u, double v, int cells) const {
    const double x = u * cells;
    const double y = v * cells;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const auto at = [&](std::int64_t dx, std::int64_t dy) {
        // The cell count serves as the third coordinate, so octaves of different sizes draw from
        // different lattices.
        return Lattice(Wrap(ix + dx, cells), Wrap(iy + dy, cells), cells);
    };
    return Lerp(Lerp(at(0, 0), at(1, 0), tx), Lerp(at(0, 1), at(1, 1), tx), ty);
}

// Three octaves weigh 1, 0.5 and 0.25, so the sum is divided by 1.75. At least one octave is
// needed, or total stays 0. Doubling by a whole factor keeps every octave wrapping at the same
// edges.
double Noise::Tiled(double u, double v, int cells, int octaves) const {
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += TiledOctave(u, v, cells << i) * amplitude;
        total += amplitude;
        amplitude *= 0.5;
    }
    return sum / total;
}

double Noise::SolidOctave(double x, double y, double z) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double fz = std::floor(z);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const auto iz = static_cast<std::int64_t>(fz);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const double tz = Fade(z - fz);
    const auto plane = [&](std::int64_t dz) {
        return Lerp(Lerp(Lattice(ix, iy, iz + dz), Lattice(ix + 1, iy, iz + dz), tx),
                    Lerp(Lattice(ix, iy + 1, iz + dz), Lattice(ix + 1, iy + 1, iz + dz), tx), ty);
    };
    return Lerp(plane(0), plane(1), tz);
}

double Noise::Solid(double x, double y, double z, int octaves) const {
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    double scale = 1;
    for (int i = 0; i < octaves; ++i) {
        // An offset per octave keeps the lattices' corners from lining up.
        sum += SolidOctave(x * scale + 17.3 * i, y * scale + 5.1 * i, z * scale + 11.7 * i) * amplitude;
        total += amplitude;
        amplitude *= 0.5;
        scale *= 2;
    }
    return sum / total;
}

} // namespace artgen
