#include "engine/math/Random.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = state += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t value, int bits) { return value << bits | value >> (32 - bits); }

} // namespace

RandomGenerator::RandomGenerator(uint64_t seed) { Seed(seed); }

void RandomGenerator::Seed(uint64_t seed) {
    // Two consecutive splitmix64 outputs are never both zero (its output function is a bijection of a
    // counter), so the state can never be the all-zero one that xoshiro cannot leave.
    uint64_t mixer = seed;
    const uint64_t first = SplitMix64(mixer);
    const uint64_t second = SplitMix64(mixer);
    _state[0] = static_cast<uint32_t>(first);
    _state[1] = static_cast<uint32_t>(first >> 32);
    _state[2] = static_cast<uint32_t>(second);
    _state[3] = static_cast<uint32_t>(second >> 32);
    _drawCount = 0;
}

uint32_t RandomGenerator::Next() {
    ++_drawCount;
    const uint32_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const uint32_t shifted = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int RandomGenerator::IntRange(int a, int b) {
    if (b <= a) return a;
    // Lemire's multiply-and-reject: the high word of draw * range is uniform once the few low words
    // that would favour some results are rejected. Unsigned arithmetic covers the full int span.
    const uint32_t range = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    uint64_t product = static_cast<uint64_t>(Next()) * range;
    if (static_cast<uint32_t>(product) < range) {
        const uint32_t threshold = (0u - range) % range;
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(Next()) * range;
    }
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(product >> 32));
}

float RandomGenerator::Value01() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

float RandomGenerator::FloatRange(float a, float b) {
    const float value = a + (b - a) * Value01();
    // a + (b - a) can round past b; keep the promise of [a, b] whichever way round they are given.
    return a <= b ? Clamp(value, a, b) : Clamp(value, b, a);
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const Vector2 point{FloatRange(-1, 1), FloatRange(-1, 1)};
        if (point.SqrLength() <= 1) return point;
    }
}

Vector2 RandomGenerator::OnUnitCircle() {
    const float angle = FloatRange(0, 2 * PI);
    return {Cos(angle), Sin(angle)};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    // Rejection from the cube keeps the distribution uniform by volume (about half the tries succeed).
    for (;;) {
        const Vector3 point{FloatRange(-1, 1), FloatRange(-1, 1), FloatRange(-1, 1)};
        if (point.SqrLength() <= 1) return point;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 point = InsideUnitSphere().Normalized();
        if (point != Vector3::Zero) return point;
    }
}

RandomGenerator& Random::Global() {
    static RandomGenerator generator{1};
    return generator;
}

} // namespace engine
