/*
 * Steps a 64-bit counter by a fixed odd amount and scrambles it, so a seed and the number of draws
 * so far settle the next value. The lattice hash shares the scrambler but keeps no state.
 */
#include "Rng.h"

namespace artgen {
namespace {

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t Rng::Next() {
    _state += 0x9E3779B97F4A7C15ull;
    return Mix(_state);
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

int Rng::Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

std::uint64_t Hash(std::uint64_t seed, std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = Mix(seed + 0x9E3779B97F4A7C15ull);
    h = Mix(h ^ static_cast<std::uint64_t>(x));
    h = Mix(h ^ static_cast<std::uint64_t>(y));
    return Mix(h ^ static_cast<std::uint64_t>(z));
}

} // namespace artgen
