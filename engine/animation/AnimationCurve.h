#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class Interpolation { Step, Linear, Cubic };

// One key of a curve: a time and up to four channels (a float, a vector or a colour).
// Tangents are slopes per second; they only matter to cubic curves.
struct Keyframe {
    float Time = 0;
    std::array<float, 4> Value{};
    std::array<float, 4> InTangent{};
    std::array<float, 4> OutTangent{};
};

// The values one property takes over a clip. Path is the descendant's child names joined by
// "/" ("" for the animated object itself); Component is the type name ("" for the object and
// its transform).
struct AnimationCurve {
    std::string Path;
    std::string Component;
    std::string Property;
    int Dimension = 1;
    Interpolation Mode = Interpolation::Linear;
    std::vector<Keyframe> Keys; // by time

    // Writes Dimension channels; before the first key and after the last the end values hold.
    void Evaluate(float time, float* out) const;
    // Keeps the keys in time order (stable, so equal times keep their authored order).
    void SortKeys();
};

} // namespace engine
