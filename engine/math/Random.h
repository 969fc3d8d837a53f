#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// xoshiro128** (128-bit state, 32-bit output) seeded through splitmix64: fast, small and the same
// sequence on every platform, so seeded runs replay exactly. Not thread-safe; give each thread or
// system its own instance.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 1);

    // Restarts the sequence and the draw count.
    void Seed(uint64_t seed);
    // One raw 32-bit draw; everything below is built on these.
    uint32_t Next();

    // Uniform in [a, b) without modulo bias; a when b <= a.
    int IntRange(int a, int b);
    // Uniform in [0, 1] from the top 24 bits of one draw; both ends can occur.
    float Value01();
    // a + (b - a) * Value01(), kept within [a, b] despite rounding.
    float FloatRange(float a, float b);

    Vector2 InsideUnitCircle();
    Vector2 OnUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

    // Raw draws since the last Seed; a diagnostic for tests that need to know how much was consumed.
    uint64_t DrawCount() const { return _drawCount; }

private:
    uint32_t _state[4] = {};
    uint64_t _drawCount = 0;
};

// The engine's shared generator, seeded with 1 at start (the engine re-seeds it from its config).
// Main thread only.
class Random {
public:
    Random() = delete;

    static RandomGenerator& Global();

    static void Seed(uint64_t seed) { Global().Seed(seed); }
    static uint32_t Next() { return Global().Next(); }
    static int IntRange(int a, int b) { return Global().IntRange(a, b); }
    static float Value01() { return Global().Value01(); }
    static float FloatRange(float a, float b) { return Global().FloatRange(a, b); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector2 OnUnitCircle() { return Global().OnUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static uint64_t DrawCount() { return Global().DrawCount(); }
};

} // namespace engine
