#pragma once

#include <cstdint>

namespace artgen {

// SplitMix64: a small generator of our own, so a seed gives the same numbers everywhere (the
// standard library's distributions differ between implementations).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    // In [0, 1).
    double Uniform();
    // In [lo, hi).
    double Range(double lo, double hi);
    // In [0, count); 0 when count is 0.
    int Below(int count);

private:
    std::uint64_t _state;
};

// A stateless hash of a lattice point, for noise.
std::uint64_t Hash(std::uint64_t seed, std::int64_t x, std::int64_t y, std::int64_t z);

} // namespace artgen
