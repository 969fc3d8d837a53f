// The run's squelches, slaps, crunches and pops, the panels' swooshes, the hill's jingle, and the
// monsters' giggles and hums.
#include "ClaySounds.h"
#include "Maths.h"
#include "Output.h"
#include "RecipeKit.h"
#include "Rng.h"
#include "SoundKit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;

} // namespace

std::vector<double> SquashObstacleSound(SoundSize size) {
    // Heavier monsters squelch lower, longer and wetter.
    const SquelchRecipe recipes[] = {
        {0.28, 560, 210, 2200, 0.003, 0.02, 4, 0.35, 38, 0.45, 1.4, 0.03, 0.8, 0x5A51},
        {0.4, 400, 130, 1800, 0.004, 0.03, 3.5, 0.4, 30, 0.5, 1.6, 0.05, 0.85, 0x5A52},
        {0.55, 280, 70, 1400, 0.005, 0.05, 3, 0.45, 22, 0.55, 1.9, 0.08, 0.9, 0x5A53},
    };
    return MakeSquelch(recipes[static_cast<int>(size)]);
}

std::vector<double> SquashTumbixSound() {
    // A flat slap: a crack of bright noise on a short low thump.
    Rng rng(0x51A9);
    std::vector<double> samples(Samples(0.18));
    Band crack(1.2);
    AddTone(
        samples, [](double t) { return 140 - 300 * t; },
        [&](double phase, double t) {
            const double noise = crack.Step(rng.Range(-1, 1), 2600 - 6000 * t);
            return 1.6 * noise * Pluck(t, 0.001, 45) + 0.7 * Sin(phase) * Pluck(t, 0.002, 30);
        });
    FadeTail(samples, 0.02);
    Normalise(samples, 0.85);
    return samples;
}

std::vector<double> TrapCrunchSound() {
    // Grit between the jaws: a run of short dry crackles over a dull crumple.
    Rng rng(0xC2C4);
    std::vector<double> samples(Samples(0.38));
    const double crumble = LowPassCoefficient(500);
    double dull = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        dull += crumble * (rng.Range(-1, 1) - dull);
        samples[i] = 1.4 * dull * Pluck(t, 0.004, 9);
    }
    for (int grain = 0; grain < 14; ++grain) {
        const std::size_t start = Samples(0.01 + 0.3 * grain / 14.0 + rng.Range(0, 0.012));
        const std::size_t length = Samples(rng.Range(0.004, 0.012));
        const double level = rng.Range(0.4, 1) * (1 - grain / 18.0);
        Band grit(2.5);
        const double centre = rng.Range(1800, 4200);
        for (std::size_t j = 0; j < length && start + j < samples.size(); ++j) {
            const double fall = 1 - static_cast<double>(j) / static_cast<double>(length);
            samples[start + j] += level * grit.Step(rng.Range(-1, 1), centre) * fall * fall;
        }
    }
    FadeTail(samples, 0.04);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> TrapSnapSound() {
    // Jaws shutting: a hard click, then a falling twang.
    Rng rng(0x54A9);
    std::vector<double> samples(Samples(0.22));
    AddTone(
        samples, [](double t) { return 300 + 900 * Exp(-30 * t); },
        [&rng](double phase, double t) {
            const double click = rng.Range(-1, 1) * Pluck(t, 0.0005, 400);
            return click + 0.6 * (Sin(phase) + 0.3 * Sin(3 * phase)) * Pluck(t, 0.001, 22);
        });
    FadeTail(samples, 0.03);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> MouthMunchSound() {
    // Each chomp is a short squelch, a little lower and softer than the one before, on a thud
    // of the jaws closing.
    std::vector<double> samples(Samples(0.4));
    for (int chomp = 0; chomp < 3; ++chomp) {
        const double from = 420 - 50 * chomp;
        const std::uint64_t seed = 0x3A77u + static_cast<std::uint64_t>(chomp);
        const std::vector<double> squelch =
            MakeSquelch({0.12, from, from * 0.4, 1500, 0.003, 0.02, 5, 0.3, 34, 0.5, 1.5, 0.02, 0.9, seed});
        const std::size_t start = Samples(0.13 * chomp);
        const double level = 1 - 0.2 * chomp;
        for (std::size_t i = 0; i < squelch.size() && start + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            samples[start + i] += level * (squelch[i] + 0.5 * Sin(2 * Pi * 90 * t) * Pluck(t, 0.002, 40));
        }
    }
    FadeTail(samples, 0.03);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> SplatHitSound() {
    // The finger's splat landing: a big wet squelch with a spray of droplets after it.
    std::vector<double> samples = MakeSquelch({0.45, 340, 90, 1600, 0.003, 0.06, 3, 0.4, 26, 0.6, 2.2, 0.06, 0.8, 0x59A7});
    Rng rng(0x59A8);
    for (int drop = 0; drop < 6; ++drop) {
        const std::size_t start = Samples(0.12 + 0.045 * drop + rng.Range(0, 0.02));
        AddPop(samples, start, 0.03, rng.Range(900, 1500), 12, 0.18, 120);
    }
    FadeTail(samples, 0.05);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> SplatFingerSound() {
    // A poke that misses: a small rising pop.
    std::vector<double> samples(Samples(0.12));
    AddTone(
        samples, [](double t) { return 260 + 5200 * t; },
        [](double phase, double t) { return Sin(phase) * Pluck(t, 0.002, 40); });
    FadeTail(samples, 0.02);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> TransitionSwooshSound(bool rising) {
    // Air through a sweeping band, with a bubbling wet tone gliding the same way.
    Rng rng(rising ? 0x5E0A : 0x5E0B);
    const double seconds = 0.5;
    std::vector<double> samples(Samples(seconds));
    Band air(3);
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double p = t / seconds;
        const double sweep = rising ? p : 1 - p;
        const double centre = 300 * Exp(Ln(3000.0 / 300) * sweep);
        const double swell = Sin(Pi * Clamp01(p * 1.1)) * (rising ? 0.6 + 0.4 * p : 1 - 0.4 * p);
        const double tone = 180 * Exp(Ln(720.0 / 180) * sweep);
        phase += 2 * Pi * tone * (1 + 0.08 * Sin(2 * Pi * 28 * t)) / Rate;
        samples[i] = swell * (air.Step(rng.Range(-1, 1), centre) * 2.5 + 0.35 * Sin(phase));
    }
    FadeTail(samples, 0.03);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> HillCompleteSound() {
    // Up a major arpeggio to a held top note, on a bright mallet.
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    const double seconds = 0.6;
    std::vector<double> samples(Samples(seconds));
    for (int n = 0; n < 4; ++n) {
        const double start = 0.09 * n;
        const double decay = n == 3 ? 5 : 14;
        for (std::size_t i = Samples(start); i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / Rate - start;
            const double w = 2 * Pi * notes[n] * t;
            samples[i] += (Sin(w) + 0.35 * Sin(2 * w) + 0.12 * Sin(4 * w)) * Pluck(t, 0.003, decay);
        }
    }
    FadeTail(samples, 0.08);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> GiggleSound(int rascal) {
    // "Hee-hee-hee": short voiced syllables falling a little in pitch, each with a lift at its
    // start and a breath of noise; every rascal has its own voice and pace.
    const double voices[] = {520, 420, 470, 610, 360, 700};
    const double paces[] = {0.085, 0.095, 0.08, 0.075, 0.1, 0.07};
    const int counts[] = {5, 4, 5, 5, 4, 6};
    const int who = rascal < 0 || rascal > 5 ? 0 : rascal;
    Rng rng(0x6166 + static_cast<std::uint64_t>(who));
    std::vector<double> samples(Samples(0.55));
    const double air = LowPassCoefficient(3000);
    for (int s = 0; s < counts[who]; ++s) {
        const double start = 0.02 + s * paces[who];
        const double length = paces[who] * 0.7;
        const double pitch = voices[who] * (1.12 - 0.05 * s) * rng.Range(0.97, 1.03);
        double phase = 0, breath = 0;
        for (std::size_t j = 0; j < Samples(length); ++j) {
            const std::size_t at = Samples(start) + j;
            if (at >= samples.size()) {
                break;
            }
            const double t = static_cast<double>(j) / Rate;
            const double p = t / length;
            phase += 2 * Pi * pitch * (1 + 0.25 * Exp(-40 * t)) / Rate;
            // Harmonics weighted towards an "ee" formant near 2.5 times the voice.
            double voiced = 0;
            for (int h = 1; h <= 5; ++h) {
                const double weight = 1 / (1 + (h - 2.5) * (h - 2.5));
                voiced += weight * Sin(h * phase);
            }
            breath += air * (rng.Range(-1, 1) - breath);
            const double envelope = Sin(Pi * p) * Sin(Pi * p);
            samples[at] += envelope * (voiced + 0.6 * breath);
        }
    }
    FadeTail(samples, 0.03);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> HumSound(int native) {
    // Half a second of a low hummed chord that runs on into its start: every partial and the
    // vibrato make whole cycles in the loop (frequencies are even numbers of Hz).
    const double roots[] = {110, 130, 146, 164, 196};
    const int who = native < 1 || native > 5 ? 0 : native - 1;
    const double root = roots[who];
    const double seconds = 0.5;
    std::vector<double> samples(Samples(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // Vibrato at 4 Hz, periodic over the loop.
        const double wobble = 0.6 * Sin(2 * Pi * 4 * t);
        const double w = 2 * Pi * (root * t + wobble / 4);
        const double fifth = 2 * Pi * (2 * std::floor(root * 0.75 + 0.5) * t);
        samples[i] = Sin(w) + 0.5 * Sin(2 * w) + 0.25 * Sin(3 * w) + 0.12 * Sin(5 * w) + 0.3 * Sin(fifth) +
                     0.1 * Sin(2 * Pi * 2 * t) * Sin(w);
    }
    Normalise(samples, 0.6);
    return samples;
}

} // namespace artgen
