// The run screens' sounds: the quest card's fanfare and its sad fall, the clay counter's loop of
// squelchy ticks, the prize bar's blip (which the game pitches as the bar fills), the hearts'
// sparkling turn into clay, and the camera's whooshes in and out of the results.
#include "ClaySounds.h"
#include "Maths.h"
#include "Output.h"
#include "RecipeKit.h"
#include "Rng.h"
#include "SoundKit.h"

#include <cstddef>
#include <cstdint>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;

// A toy brass: odd harmonics strong, even ones softer, so it reads as a kazoo-bright horn.
double Brass(double phase) {
    return Sin(phase) + 0.6 * Sin(2 * phase) + 0.45 * Sin(3 * phase) + 0.2 * Sin(4 * phase) + 0.15 * Sin(5 * phase);
}

// A glass mallet: the note and a bright fourth partial.
double Glass(double phase) { return Sin(phase) + 0.25 * Sin(4 * phase); }


// A brass note from `start`, `length` long, with a soft attack and release and a slight
// vibrato once it has sounded a moment.
void AddBrass(std::vector<double>& samples, double start, double length, double hz, double level) {
    double phase = 0;
    for (std::size_t i = Samples(start); i < Samples(start + length) && i < samples.size(); ++i) {
        const double t = Seconds(i) - start;
        const double vibrato = 0.006 * SmoothStep(0.15, 0.3, t) * Sin(2 * Pi * 5.5 * t);
        phase += 2 * Pi * hz * (1 + vibrato) / Rate;
        samples[i] += level * Brass(phase) * Clamp01(t / 0.015) * Clamp01((length - t) / 0.05);
    }
}

void AddGlass(std::vector<double>& samples, double start, double hz, double level, double decay) {
    for (std::size_t i = Samples(start); i < samples.size(); ++i) {
        const double t = Seconds(i) - start;
        samples[i] += level * Glass(2 * Pi * hz * t) * Pluck(t, 0.002, decay);
    }
}


} // namespace

std::vector<double> QuestTrumpetSound() {
    // Ta-da-daaa: two quick notes up to a long major chord, a glassy ding on top.
    const double seconds = 1.2;
    std::vector<double> samples(Samples(seconds));
    AddBrass(samples, 0, 0.12, 523.25, 0.8);
    AddBrass(samples, 0.13, 0.12, 659.26, 0.8);
    for (const double hz : {783.99, 987.77, 1174.66}) {
        AddBrass(samples, 0.27, seconds - 0.27, hz, 0.45);
    }
    AddGlass(samples, 0.27, 2349.3, 0.35, 5);
    FadeTail(samples, 0.2);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> QuestFailedSound() {
    // Three soft notes falling, the last one sagging away.
    const double seconds = 0.8;
    std::vector<double> samples(Samples(seconds));
    const double notes[] = {587.33, 493.88, 392.0};
    for (int n = 0; n < 3; ++n) {
        const double start = 0.2 * n;
        const double length = n == 2 ? seconds - start : 0.19;
        const bool last = n == 2;
        AddTone(
            samples, Samples(start), Samples(length),
            [=](double t) { return notes[n] * (last ? Glide(1, 0.85, Clamp01(t / length)) : 1); },
            [=](double phase, double t) {
                return 0.6 * (Sin(phase) + 0.3 * Sin(2 * phase)) * Clamp01(t / 0.01) * Clamp01((length - t) / 0.06);
            });
    }
    FadeTail(samples, 0.05);
    Normalise(samples, 0.6);
    return samples;
}

std::vector<double> CountClaySound() {
    // Eight little squelches a second, each a touch higher or lower than the last so the loop
    // does not drone. Each tick starts from silence and has died away before the next, so the
    // loop's end runs on into its start.
    const double seconds = 1.0;
    constexpr int ticks = 8;
    std::vector<double> samples(Samples(seconds));
    const double pitches[ticks] = {1.0, 1.12, 0.94, 1.06, 1.0, 1.15, 0.9, 1.08};
    for (int i = 0; i < ticks; ++i) {
        const std::vector<double> tick = MakeSquelch({0.09, 900 * pitches[i], 420 * pitches[i], 2400, 0.002, 0.03, 1.5,
                                                      0.35, 40, 0.3, 0.5, 0.015, 1.0, 0xC0C1 + static_cast<std::uint64_t>(i)});
        const std::size_t start = Samples(seconds * i / ticks);
        for (std::size_t j = 0; j < tick.size() && start + j < samples.size(); ++j) {
            samples[start + j] += tick[j] * (i % 2 == 0 ? 1.0 : 0.8);
        }
    }
    Normalise(samples, 0.6);
    return samples;
}

std::vector<double> PrizeBarSound() {
    // A short round blip with a click of a harmonic; the game raises its pitch as the bar fills.
    const double seconds = 0.12;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples, [](double t) { return 880 * (1 + 0.15 * Clamp01(t / 0.03)); },
        [seconds](double phase, double t) {
            return (Sin(phase) + 0.2 * Sin(3 * phase)) * Clamp01(t / 0.003) * Clamp01((seconds - t) / 0.06);
        });
    FadeTail(samples, 0.02);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> ClayConvertSound() {
    // Hearts turning to clay: a soft rising swish with glassy sparkles climbing through it and a
    // warm squelch as it lands.
    const double seconds = 1.5;
    std::vector<double> samples(Samples(seconds));
    AddAir(samples, 0xC1A7, 3, 1.2, [](double p) { return Glide(600, 3600, p); },
           [](double p) { return SmoothStep(0, 0.3, p) * (1 - SmoothStep(0.75, 1, p)) * 0.6; });
    Rng rng(0xC1A8);
    const double scale[] = {1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 2093.0, 2349.3, 2637.0};
    for (int spark = 0; spark < 16; ++spark) {
        const double start = 0.05 + spark * 0.075 + rng.Range(0, 0.02);
        AddGlass(samples, start, scale[spark / 2] * (spark % 2 == 0 ? 1 : 1.5), 0.25, 14);
    }
    const std::vector<double> squelch = MakeSquelch({0.3, 320, 140, 1400, 0.004, 0.06, 4, 0.4, 20, 0.4, 1.2, 0.04, 1, 0xC1A9});
    const std::size_t landing = Samples(1.15);
    for (std::size_t j = 0; j < squelch.size() && landing + j < samples.size(); ++j) {
        samples[landing + j] += 0.6 * squelch[j];
    }
    FadeTail(samples, 0.08);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> ZoomSound(bool in) {
    // A whoosh of air: rising as the view closes in on the results, falling as it draws away.
    const double seconds = 0.4;
    std::vector<double> samples(Samples(seconds));
    const auto sweep = [in](double p) { return in ? p : 1 - p; };
    AddAir(samples, in ? 0x2001 : 0x2002, 2.2, 2, [&](double p) { return Glide(350, 2800, sweep(p)); },
           [](double p) { return SmoothStep(0, 0.35, p) * (1 - SmoothStep(0.6, 1, p)); });
    AddTone(
        samples, [&](double t) { return Glide(180, 420, sweep(t / seconds)); },
        [seconds](double phase, double t) { return 0.25 * Sin(Pi * t / seconds) * Sin(phase); });
    FadeTail(samples, 0.03);
    Normalise(samples, 0.6);
    return samples;
}

} // namespace artgen
