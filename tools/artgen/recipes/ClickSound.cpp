// The sample scene's button click: a short 880 Hz ping.
#include "Maths.h"
#include "Recipes.h"

namespace artgen {

void ClickSound(Output& out) {
    constexpr int length = 1323; // 0.06 s
    constexpr double frequency = 880;
    constexpr double decayPerSecond = 73.5;
    constexpr double amplitude = 12000.0 / 32767;
    std::vector<double> samples(length);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / Output::SampleRate;
        samples[static_cast<std::size_t>(i)] = amplitude * Exp(-decayPerSecond * t) * Sin(2 * Pi * frequency * t);
    }
    out.Sound("Sounds/Click", samples);
}

} // namespace artgen
