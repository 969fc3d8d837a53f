// The prize machine's sounds: a clay character with a horn for a nose. Its hat springs out, its
// nose honks, it blows a raspberry at an empty purse, warbles with joy, creaks its jaw open and
// chomps it shut; the brim's ratchet ticks as it turns and a bright ding marks the nose lighting up.
#include "ClaySounds.h"
#include "Maths.h"
#include "Output.h"
#include "RecipeKit.h"
#include "Rng.h"
#include "SoundKit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;
constexpr double Peak = 0.8;

// An exponential glide over the progress p, held at its ends outside 0..1.
double ClampedGlide(double from, double to, double p) { return from * Exp(Ln(to / from) * Clamp01(p)); }

// Rises over `attack` and falls to silence over the last `release` of `length` seconds.
double Gate(double t, double attack, double length, double release) {
    return Clamp01(t / attack) * Clamp01((length - t) / release);
}

// A one-pole high pass far below hearing: a sound built from one-sided pulses ends centred on 0.
void RemoveOffset(std::vector<double>& samples) {
    const double keep = 1 - 2 * Pi * 15 / Rate;
    double lastIn = 0;
    double out = 0;
    for (double& sample : samples) {
        out = sample - lastIn + keep * out;
        lastIn = sample;
        sample = out;
    }
}

// What every sound here ends with: centred, no click at the end, a little below full scale.
std::vector<double> Finish(std::vector<double> samples, double tail, double peak = Peak) {
    RemoveOffset(samples);
    FadeTail(samples, tail);
    Normalise(samples, peak);
    return samples;
}

// A squeezed rubber horn: a buzz of many harmonics through the bulb's two resonances.
class Horn {
public:
    explicit Horn(double formant) : _formant(formant) {}

    double Step(double phase) {
        double buzz = 0;
        for (int h = 1; h <= 12; ++h) {
            buzz += Sin(h * phase) / h;
        }
        return 0.35 * buzz + _body.Step(buzz, _formant) + 0.5 * _bell.Step(buzz, 2.3 * _formant);
    }

private:
    double _formant;
    Band _body{4};
    Band _bell{6};
};

// One honk of `seconds` from `start`: the pitch scoops up into `hz` and sags a little at the end.
void AddHonk(std::vector<double>& samples, double start, double seconds, double hz, double formant, double level) {
    Horn horn(formant);
    double phase = 0;
    const std::size_t first = Samples(start);
    for (std::size_t j = 0; j < Samples(seconds) && first + j < samples.size(); ++j) {
        const double t = Seconds(j);
        const double scoop = 1 - 0.08 * Exp(-t / 0.015) - 0.05 * SmoothStep(0.6 * seconds, seconds, t);
        phase += 2 * Pi * hz * scoop / Rate;
        samples[first + j] += level * Gate(t, 0.006, seconds, 0.03) * horn.Step(phase);
    }
}

void AddInto(std::vector<double>& samples, const std::vector<double>& part, double start, double level) {
    const std::size_t first = Samples(start);
    for (std::size_t i = 0; i < part.size() && first + i < samples.size(); ++i) {
        samples[first + i] += level * part[i];
    }
}

} // namespace

std::vector<double> QuibHatOutSound() {
    // A spring let go: a twangy tone whose pitch swings round its rest and settles, with the
    // spring coil's inharmonic ring fading first.
    const double seconds = 0.5;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples,
        [](double t) { return ClampedGlide(170, 240, t / 0.3) * (1 + 0.3 * Exp(-t / 0.12) * Sin(2 * Pi * 13 * t)); },
        [seconds](double phase, double t) {
            const double ring = Sin(phase) + 0.35 * Sin(2 * phase) + 0.3 * Exp(-t / 0.05) * Sin(2.76 * phase);
            return ring * Pluck(t, 0.003, 5) * Clamp01((seconds - t) / 0.06);
        });
    return Finish(samples, 0.04);
}

std::vector<double> QuibNoseSuccessSound() {
    // A bright honk of the nose, then the clay going down with a wet squelch.
    const double seconds = 0.6;
    std::vector<double> samples(Samples(seconds));
    AddHonk(samples, 0, 0.24, 330, 950, 1);
    AddInto(samples, MakeSquelch({0.34, 420, 120, 1700, 0.004, 0.05, 3.5, 0.4, 28, 0.5, 1.6, 0.05, 1, 0x0B1A}), 0.25, 0.9);
    return Finish(samples, 0.04);
}

std::vector<double> QuibNoseFailSound() {
    // Two low, flat honks, the second lower: "uh-uh".
    std::vector<double> samples(Samples(0.5));
    AddHonk(samples, 0, 0.19, 150, 520, 1);
    AddHonk(samples, 0.25, 0.22, 118, 460, 1);
    return Finish(samples, 0.03);
}

std::vector<double> QuibNotEnoughClaySound() {
    // A raspberry: a low buzz of lips flapping at thirty times a second, spitting noise, its
    // pitch drooping as the breath runs out.
    const double seconds = 0.5;
    std::vector<double> samples(Samples(seconds));
    Rng rng(0x0B1B);
    Band lips(3);
    Band spit(2);
    double phase = 0;
    double flap = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Seconds(i);
        const double p = t / seconds;
        phase += 2 * Pi * ClampedGlide(95, 70, p) / Rate;
        flap += 2 * Pi * ClampedGlide(32, 24, p) / Rate;
        const double cycles = phase / (2 * Pi);
        const double saw = 2 * (cycles - std::floor(cycles)) - 1;
        const double flutter = 0.55 + 0.45 * Sin(flap);
        const double buzz = lips.Step(saw, 650) + 0.3 * saw;
        const double noise = spit.Step(rng.Range(-1, 1), 1400);
        samples[i] = Gate(t, 0.008, seconds, 0.08) * flutter * (buzz + 0.6 * noise);
    }
    return Finish(samples, 0.03);
}

std::vector<double> QuibVeryHappySound() {
    // A delighted rising "wooo-ee": a round tone with a quick, widening warble, climbing.
    const double seconds = 0.8;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples,
        [seconds](double t) {
            const double p = t / seconds;
            return ClampedGlide(380, 950, SmoothStep(0, 1, p)) * (1 + (0.02 + 0.05 * p) * Sin(2 * Pi * 9 * t));
        },
        [seconds](double phase, double t) {
            return Gate(t, 0.02, seconds, 0.12) * (Sin(phase) + 0.3 * Sin(2 * phase) + 0.08 * Sin(3 * phase));
        });
    return Finish(samples, 0.05);
}

std::vector<double> ButtonBecomesActiveSound() {
    // A small bright bell: a struck partial and two inharmonic ones above it, the higher dying
    // sooner.
    const double seconds = 0.3;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples, [](double) { return 1320.0; },
        [](double phase, double t) {
            return Sin(phase) * Pluck(t, 0.002, 11) + 0.45 * Sin(2.41 * phase) * Pluck(t, 0.002, 22) +
                   0.25 * Sin(3.98 * phase) * Pluck(t, 0.002, 40);
        });
    return Finish(samples, 0.03, 0.7);
}

std::vector<double> QuibSpinSound() {
    // One tooth of the brim's ratchet: a hard little click, a snap of noise and a woody knock.
    const double seconds = 0.06;
    std::vector<double> samples(Samples(seconds));
    Rng rng(0x0B1C);
    Band snap(5);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Seconds(i);
        samples[i] = snap.Step(rng.Range(-1, 1), 3200) * Pluck(t, 0.0008, 110);
    }
    AddTone(
        samples, [](double t) { return ClampedGlide(1900, 1100, t / 0.02); },
        [](double phase, double t) { return 0.5 * Sin(phase) * Pluck(t, 0.0005, 180); });
    return Finish(samples, 0.01, 0.6);
}

std::vector<double> QuibMouthOpenSound() {
    // A stiff jaw of clay opening: a creak of separate knocks that quicken, each ringing in the
    // jaw's hollow, rising as it opens.
    const double seconds = 0.3;
    std::vector<double> samples(Samples(seconds));
    Band hollow(9);
    Band grain(4);
    Rng rng(0x0B1D);
    double tick = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Seconds(i);
        const double p = t / seconds;
        tick += ClampedGlide(28, 75, p) / Rate;
        double pulse = 0;
        if (tick >= 1) {
            tick -= 1;
            pulse = 1;
        }
        const double ring = hollow.Step(pulse, ClampedGlide(520, 900, p)) + 0.4 * grain.Step(pulse * rng.Range(0.5, 1), 2400);
        samples[i] = Gate(t, 0.01, seconds, 0.05) * ring;
    }
    return Finish(samples, 0.03);
}

std::vector<double> QuibMouthCloseSound() {
    // A chomp: teeth of clay meeting with a click, a low thump falling under them and a short
    // wet smack.
    const double seconds = 0.25;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples, [](double t) { return ClampedGlide(190, 65, t / 0.12); },
        [](double phase, double t) { return (Sin(phase) + 0.25 * Sin(2 * phase)) * Pluck(t, 0.003, 18); });
    Rng rng(0x0B1E);
    const double a = LowPassCoefficient(1800);
    double filtered = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Seconds(i);
        filtered += a * (rng.Range(-1, 1) - filtered);
        samples[i] += 0.9 * filtered * Pluck(t, 0.001, 45);
    }
    AddPop(samples, 0, 0.015, 2600, -8, 0.3, 260);
    return Finish(samples, 0.03);
}

std::vector<double> QuibHatInSound() {
    // The spring pushed home: the hat's twang falling instead of rising, then a soft thump as the
    // hat seats on the head.
    std::vector<double> samples(Samples(0.45));
    AddTone(
        samples,
        [](double t) { return ClampedGlide(240, 150, t / 0.25) * (1 + 0.2 * Exp(-t / 0.1) * Sin(2 * Pi * 13 * t)); },
        [](double phase, double t) {
            const double ring = Sin(phase) + 0.35 * Sin(2 * phase) + 0.25 * Exp(-t / 0.05) * Sin(2.76 * phase);
            return ring * Pluck(t, 0.003, 7) * Clamp01((0.3 - t) / 0.05);
        });
    AddTone(
        samples, Samples(0.26), Samples(0.18), [](double t) { return ClampedGlide(120, 70, t / 0.08); },
        [](double phase, double t) { return 0.8 * (Sin(phase) + 0.2 * Sin(2 * phase)) * Pluck(t, 0.002, 30); });
    return Finish(samples, 0.04);
}

// The idle sounds are timed to their flip-books' frames and kept well below the shop's other
// sounds, as one comes round every second or so.

std::vector<double> QuibBlinkSound() {
    // Clay eyelids meeting and parting: two tiny wet ticks, the second a little higher.
    std::vector<double> samples(Samples(0.6));
    AddPop(samples, Samples(0.3), 0.04, 1500, 6, 1, 120);
    AddPop(samples, Samples(0.5), 0.04, 1800, 6, 0.8, 120);
    return Finish(samples, 0.02, 0.5);
}

std::vector<double> QuibGlanceSound() {
    // The eyes sliding one way and then the other: two soft rubbery squeaks, up and then down.
    std::vector<double> samples(Samples(0.85));
    const auto squeak = [&samples](double start, double from, double to) {
        AddTone(
            samples, Samples(start), Samples(0.12), [from, to](double t) { return ClampedGlide(from, to, t / 0.1); },
            [](double phase, double t) { return (Sin(phase) + 0.2 * Sin(3 * phase)) * Gate(t, 0.015, 0.12, 0.06); });
    };
    squeak(0.15, 700, 900);
    squeak(0.65, 900, 700);
    return Finish(samples, 0.02, 0.45);
}

std::vector<double> QuibTwinkleSound() {
    // The hat wobbling on its spring, then the nose catching the light with a faint high ting.
    std::vector<double> samples(Samples(0.9));
    AddTone(
        samples, Samples(0.15), Samples(0.3), [](double t) { return 180 * (1 + 0.06 * Sin(2 * Pi * 9 * t)); },
        [](double phase, double t) { return 0.5 * (Sin(phase) + 0.3 * Sin(2 * phase)) * Pluck(t, 0.01, 12); });
    AddTone(
        samples, Samples(0.5), Samples(0.4), [](double) { return 2640.0; },
        [](double phase, double t) {
            return Sin(phase) * Pluck(t, 0.002, 14) + 0.4 * Sin(1.5 * phase) * Pluck(t, 0.002, 24);
        });
    return Finish(samples, 0.03, 0.45);
}

std::vector<double> QuibHumSound() {
    // A contented "mm-mm" with the mouth shut: two soft nasal notes, the second falling.
    std::vector<double> samples(Samples(0.75));
    Band nose(3);
    const auto note = [&samples, &nose](double start, double seconds, double from, double to) {
        AddTone(
            samples, Samples(start), Samples(seconds), [=](double t) { return ClampedGlide(from, to, t / seconds); },
            [&nose, seconds](double phase, double t) {
                const double buzz = Sin(phase) + 0.5 * Sin(2 * phase) + 0.3 * Sin(3 * phase) + 0.15 * Sin(4 * phase);
                return (0.6 * Sin(phase) + nose.Step(buzz, 700)) * Gate(t, 0.03, seconds, 0.08);
            });
    };
    note(0.15, 0.2, 230, 262);
    note(0.4, 0.28, 262, 215);
    return Finish(samples, 0.03, 0.45);
}

std::vector<double> QuibBreathSound() {
    // A slow breath in through the open mouth and out again, the air brightening as it opens wide.
    std::vector<double> samples(Samples(0.75));
    AddAir(samples, 0x0B1F, 1.5, 1, [](double p) { return Glide(500, 900, Clamp01(p / 0.7)); },
           [](double p) { return Sin(Pi * p) * Sin(Pi * p); });
    return Finish(samples, 0.03, 0.35);
}

std::vector<double> QuibLickSound() {
    // The open mouth working round: a small wet smack as it opens wide, and a softer one after.
    std::vector<double> samples(Samples(0.6));
    AddInto(samples, MakeSquelch({0.12, 900, 420, 2200, 0.003, 0.03, 3, 0.3, 40, 0.4, 1.2, 0.02, 1, 0x0B20}), 0.15, 1);
    AddInto(samples, MakeSquelch({0.1, 760, 380, 2000, 0.003, 0.03, 3, 0.3, 40, 0.4, 1, 0.02, 1, 0x0B21}), 0.35, 0.6);
    return Finish(samples, 0.03, 0.45);
}

std::vector<double> QuibHappySound() {
    // A chuckle through the nose: three quick little honks climbing.
    std::vector<double> samples(Samples(0.45));
    const double notes[] = {300, 360, 430};
    for (int i = 0; i < 3; ++i) {
        AddHonk(samples, 0.11 * i, 0.08, notes[i], 900, 1 - 0.1 * i);
    }
    return Finish(samples, 0.03, 0.7);
}

std::vector<double> QuibRecieveClaySound() {
    // Munching the clay it is fed: a wet chomp on each of the flip-book's chews.
    std::vector<double> samples(Samples(0.65));
    const double pitches[] = {420, 380, 460};
    for (int chew = 0; chew < 3; ++chew) {
        const std::uint64_t seed = 0x0B22 + static_cast<std::uint64_t>(chew);
        AddInto(samples, MakeSquelch({0.14, pitches[chew], 130, 1600, 0.003, 0.04, 3.5, 0.4, 30, 0.5, 1.5, 0.03, 1, seed}),
                0.2 * chew, 1);
    }
    return Finish(samples, 0.03);
}

} // namespace artgen
