#pragma once

#include <cstdint>

namespace artgen {

// Value noise on an integer lattice, smoothly interpolated; values in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint64_t seed) : _seed(seed) {}

    // Over the unit square with `cells` lattice cells across, wrapping at its edges so a texture
    // made from it tiles. Octaves double the cells and halve the amplitude; the sum is scaled
    // back into [-1, 1].
    double Tiled(double u, double v, int cells, int octaves = 1) const;
    // In space, for pictures wrapped on a sphere (no seam, no pinching at the poles).
    double Solid(double x, double y, double z, int octaves = 1) const;

private:
    double Lattice(std::int64_t x, std::int64_t y, std::int64_t z) const;
    double TiledOctave(double u, double v, int cells) const;
    double SolidOctave(double x, double y, double z) const;

    std::uint64_t _seed;
};

} // namespace artgen
