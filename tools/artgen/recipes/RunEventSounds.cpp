// The run's event sounds: air and wind for the cliff and the flight, swishes for the zooms and
// flicks, wet clay for the power-ups, and a small toy band for the best score, game over and
// the hearts. Bright and bouncy rather than real: the world is clay.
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

// A toy mallet: the note, a soft octave and a glassy fourth partial.
double Mallet(double phase) { return Sin(phase) + 0.35 * Sin(2 * phase) + 0.12 * Sin(4 * phase); }

// A toy horn: the first six harmonics falling off as one over their number.
double Horn(double phase) {
    double sum = 0;
    for (int h = 1; h <= 6; ++h) {
        sum += Sin(h * phase) / h;
    }
    return sum;
}

// A mallet note added from `start` to the end of the sound.
void AddPing(std::vector<double>& samples, double start, double hz, double level, double decay) {
    for (std::size_t i = Samples(start); i < samples.size(); ++i) {
        const double t = Seconds(i) - start;
        samples[i] += level * Mallet(2 * Pi * hz * t) * Pluck(t, 0.002, decay);
    }
}



} // namespace

std::vector<double> WhooshOffCliffSound() {
    // The air rushing faster and higher as the edge comes, with a wet tone gliding up under it.
    const double seconds = 1.7;
    std::vector<double> samples(Samples(seconds));
    const auto swell = [seconds](double p) {
        return SmoothStep(0, 0.85, p) * (0.3 + 0.7 * p) * Clamp01((1 - p) * seconds / 0.12);
    };
    AddAir(samples, 0x3005, 2.5, 2.2, [](double p) { return Glide(220, 3200, p * p); }, swell);
    AddTone(
        samples, [seconds](double t) { return Glide(140, 560, t / seconds); },
        [&](double phase, double t) { return 0.25 * swell(t / seconds) * Sin(phase) * (1 + 0.3 * Sin(2 * Pi * 30 * t)); });
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> FlyStartSound() {
    // Wind in gusts round the flying ball, with a faint whistle riding the gusts. It loops until
    // the landing stops it: every gust and the whistle make whole cycles in the four seconds, and
    // two stretches of it are cross-faded so its end runs on into its start.
    const double seconds = 4;
    Rng rng(0xF1A1);
    Band gust(4);
    Band low(1.2);
    const auto centreAt = [](double t) { return 600 + 250 * Sin(2 * Pi * 0.25 * t) + 120 * Sin(2 * Pi * 1.0 * t + 1); };
    std::vector<double> wind(2 * Samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < wind.size(); ++i) {
        const double t = Seconds(i);
        const double noise = rng.Range(-1, 1);
        phase += 2 * Pi * 1.5 * centreAt(t) / Rate;
        wind[i] = 2 * gust.Step(noise, centreAt(t)) + 0.5 * low.Step(noise, 250) + 0.05 * Sin(phase);
    }
    return CrossFadedLoop(
        wind, [](double t) { return 0.6 + 0.25 * Sin(2 * Pi * 0.5 * t) + 0.15 * Sin(2 * Pi * 1.25 * t); }, 0.7, seconds);
}

std::vector<double> CameraZoomSound(bool in) {
    // A soft swish with a bloop: up as the view closes in, down as it draws back.
    const double seconds = 0.3;
    std::vector<double> samples(Samples(seconds));
    const auto sweep = [in](double p) { return in ? p : 1 - p; };
    AddAir(samples, in ? 0xC0A1 : 0xC0A2, 2, 2, [&](double p) { return Glide(500, 2200, sweep(p)); },
           [](double p) { return Sin(Pi * p); });
    AddTone(
        samples, [&](double t) { return Glide(300, 600, sweep(t / seconds)); },
        [seconds](double phase, double t) { return 0.4 * Sin(Pi * (t / seconds)) * Sin(phase); });
    FadeTail(samples, 0.02);
    Normalise(samples, 0.6);
    return samples;
}

std::vector<double> PowerPlayLaunchSound() {
    // A slingshot: a rubbery twang pulled up tight, the swish of the shot, sparkles after it.
    const double seconds = 0.6;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples, [](double t) { return (180 + 700 * (1 - Exp(-8 * t))) * (1 + 0.02 * Sin(2 * Pi * 11 * t)); },
        [](double phase, double t) { return 0.7 * (Sin(phase) + 0.3 * Sin(2 * phase)) * Pluck(t, 0.004, 5); });
    AddAir(samples, 0x9A11, 2.5, 1.6, [](double p) { return Glide(800, 4000, Clamp01(p / 0.6)); },
           [seconds](double p) { return Pluck(p * seconds, 0.01, 7); });
    Rng rng(0x9A12);
    for (int ping = 0; ping < 5; ++ping) {
        // Drawn in order: the order of a call's arguments is the compiler's choice.
        const double start = 0.25 + 0.06 * ping + rng.Range(0, 0.02);
        const double frequency = rng.Range(2000, 3200);
        AddPing(samples, start, frequency, 0.15, 30);
    }
    FadeTail(samples, 0.05);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> JacketOnSound() {
    // A thick shell of clay flopping onto the ball: a heavy squelch on a low thump.
    std::vector<double> samples =
        MakeSquelch({0.5, 260, 90, 1200, 0.004, 0.08, 3, 0.45, 24, 0.5, 1.8, 0.05, 0.85, 0x7AC1});
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = Seconds(i);
        samples[i] += 0.6 * Sin(2 * Pi * 70 * t) * Pluck(t, 0.003, 12);
    }
    FadeTail(samples, 0.04);
    Normalise(samples, 0.85);
    return samples;
}

std::vector<double> SquashOnSound() {
    // Everything shrinking: a wobbly tone sliding down, with bubbles popping on the way.
    const double seconds = 0.5;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples, [seconds](double t) { return Glide(900, 220, t / seconds) * (1 + 0.06 * Sin(2 * Pi * 18 * t)); },
        [seconds](double phase, double t) {
            return (Sin(phase) + 0.3 * Sin(2 * phase)) * Clamp01(t / 0.01) * Clamp01((seconds - t) / 0.08);
        });
    Rng rng(0x5B0B);
    for (int bubble = 0; bubble < 4; ++bubble) {
        const std::size_t start = Samples(0.05 + 0.1 * bubble + rng.Range(0, 0.03));
        AddPop(samples, start, 0.04, rng.Range(500, 900), 20, 0.25, 90);
    }
    FadeTail(samples, 0.03);
    Normalise(samples, 0.6);
    return samples;
}

std::vector<double> BestScoreSound() {
    // Ta-ta-ta-taaa: three quick horn notes up to a held chord, with a mallet on the top.
    const double seconds = 1.2;
    std::vector<double> samples(Samples(seconds));
    const double quick[] = {392.0, 523.25, 659.26};
    for (int n = 0; n < 3; ++n) {
        const double start = 0.12 * n;
        for (std::size_t i = Samples(start); i < Samples(start + 0.11); ++i) {
            const double t = Seconds(i) - start;
            samples[i] += Horn(2 * Pi * quick[n] * t) * Clamp01(t / 0.01) * Clamp01((0.11 - t) / 0.02);
        }
    }
    const double held[] = {783.99, 1046.5};
    double phases[] = {0, 0};
    for (std::size_t i = Samples(0.36); i < samples.size(); ++i) {
        const double t = Seconds(i) - 0.36;
        // The vibrato comes in once the chord has sounded a moment.
        const double vibrato = 0.004 * SmoothStep(0.2, 0.4, t) * Sin(2 * Pi * 6 * t);
        const double envelope = Clamp01(t / 0.02) * Exp(-1.2 * t);
        for (int n = 0; n < 2; ++n) {
            phases[n] += 2 * Pi * held[n] * (1 + vibrato) / Rate;
            samples[i] += 0.7 * envelope * Horn(phases[n]);
        }
    }
    AddPing(samples, 0.36, 2093.0, 0.4, 6);
    FadeTail(samples, 0.15);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> FlickBoostSound(int grade) {
    // A swipe of air with a rising "fwip", longer and brighter with the grade; the stronger
    // grades throw sparks up a major scale, the final one the most.
    const double lengths[] = {0.3, 0.4, 0.6, 0.8};
    const int g = grade < 0 || grade > 3 ? 0 : grade;
    const double seconds = lengths[g];
    std::vector<double> samples(Samples(seconds));
    const double top = 2500 + 1000 * g;
    const auto swell = [seconds](double p) {
        return Clamp01(p * seconds / 0.015) * Clamp01((1 - p) / 0.4) * (1 - 0.5 * p);
    };
    AddAir(samples, 0xF11C + static_cast<std::uint64_t>(g), 2.5, 2, [top](double p) { return Glide(600, top, Clamp01(p * 1.4)); },
           swell);
    const double toneTop = 500 + 250 * g;
    AddTone(
        samples, [=](double t) { return Glide(250, toneTop, Clamp01(t / seconds * 2)); },
        [&](double phase, double t) { return 0.35 * swell(t / seconds) * Sin(phase); });
    const double scale[] = {1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 2093.0};
    for (int spark = 0; spark < 2 * g; ++spark) {
        AddPing(samples, 0.08 + spark * (seconds - 0.2) / (2 * g), scale[spark], 0.3, 14);
    }
    FadeTail(samples, 0.03);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> GameOverSound() {
    // Wah, wah, wah, waaah: a toy horn stepping down through a mute opening and closing, the
    // last note long, wobbling and sagging.
    const double seconds = 1.5;
    std::vector<double> samples(Samples(seconds));
    struct Note {
        double Start, Length, Hz;
    };
    const Note notes[] = {{0, 0.28, 392.0}, {0.3, 0.28, 369.99}, {0.6, 0.28, 349.23}, {0.9, 0.6, 329.63}};
    for (int n = 0; n < 4; ++n) {
        const Note& note = notes[n];
        const bool last = n == 3;
        Band mute(2);
        double phase = 0;
        for (std::size_t i = Samples(note.Start); i < Samples(note.Start + note.Length) && i < samples.size(); ++i) {
            const double t = Seconds(i) - note.Start;
            const double p = t / note.Length;
            const double sag = last ? 1 - 0.04 * p + 0.02 * Sin(2 * Pi * 6 * t) * p : 1;
            phase += 2 * Pi * note.Hz * sag / Rate;
            const double dry = Horn(phase);
            const double wet = mute.Step(dry, 400 + 1400 * Sin(Pi * p));
            samples[i] += (0.3 * dry + 1.2 * wet) * Clamp01(t / 0.02) * Clamp01((note.Length - t) / 0.04);
        }
    }
    FadeTail(samples, 0.05);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> CollectedHeartSound() {
    // Bling: two bright notes up a fifth.
    std::vector<double> samples(Samples(0.3));
    AddPing(samples, 0, 1318.51, 1, 18);
    AddPing(samples, 0.07, 1975.53, 0.9, 16);
    FadeTail(samples, 0.03);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> HeartBreakSound() {
    // A crack, then a sad two-step "bwoop" bending down.
    const double seconds = 0.4;
    std::vector<double> samples(Samples(seconds));
    AddAir(samples, 0x4EA7, 3, 0.8, [](double) { return 3000.0; },
           [seconds](double p) { return Pluck(p * seconds, 0.0005, 70); });
    double phase = 0;
    for (std::size_t i = Samples(0.03); i < samples.size(); ++i) {
        const double t = Seconds(i);
        const bool second = t >= 0.18;
        const double hz = second ? 440 * (1 - 0.25 * (t - 0.18) / (seconds - 0.18)) : 660;
        const double start = second ? 0.18 : 0.03;
        phase += 2 * Pi * hz / Rate;
        samples[i] += 0.6 * (Sin(phase) + 0.25 * Sin(2 * phase)) * Pluck(t - start, 0.005, second ? 6 : 10);
    }
    FadeTail(samples, 0.04);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> HeartsMatchedSound() {
    // Up a bright chord to a high note that rings and shimmers.
    const double seconds = 0.8;
    std::vector<double> samples(Samples(seconds));
    const double notes[] = {1046.5, 1318.51, 1567.98};
    for (int n = 0; n < 3; ++n) {
        AddPing(samples, 0.1 * n, notes[n], 0.8, 12);
    }
    for (std::size_t i = Samples(0.3); i < samples.size(); ++i) {
        const double t = Seconds(i) - 0.3;
        const double shimmer = 1 + 0.3 * Sin(2 * Pi * 9 * t);
        samples[i] += shimmer * Mallet(2 * Pi * 2093.0 * t) * Pluck(t, 0.002, 4);
    }
    FadeTail(samples, 0.08);
    Normalise(samples, 0.75);
    return samples;
}

} // namespace artgen
