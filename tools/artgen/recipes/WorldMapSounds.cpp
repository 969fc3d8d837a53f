// The world map's sounds: a breezy island with birds in it, the air of the island turning, a
// hill's new section stretching out of the clay, the padlock's kazoo fanfare and the 3-D buttons'
// little pops. Soft and toy-like, under the map's music.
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
constexpr double AmbienceSeconds = 8;


// One bird's call added at `start` seconds into a loop, wrapped round its end so the loop stays
// seamless: `notes` quick chirps, each falling from `hz` by a third, a trill on them when
// `trill`.
void AddCall(std::vector<double>& loop, double start, double hz, int notes, double level, bool trill) {
    const double chirp = trill ? 0.16 : 0.07;
    const double gap = trill ? 0.2 : 0.11;
    for (int note = 0; note < notes; ++note) {
        const std::size_t first = Samples(start + note * gap);
        const double top = hz * (1 - 0.04 * note);
        double phase = 0;
        for (std::size_t j = 0; j < Samples(chirp); ++j) {
            const double t = Seconds(j);
            const double p = t / chirp;
            const double warble = trill ? 0.06 * Sin(2 * Pi * 28 * t) : 0;
            phase += 2 * Pi * top * (1 - 0.33 * p + warble) / Rate;
            const double envelope = Sin(Pi * p) * Sin(Pi * p);
            loop[(first + j) % loop.size()] += level * envelope * (Sin(phase) + 0.15 * Sin(2 * phase));
        }
    }
}

// A pop of a pressed lump of clay: a tone bending from `from` to `to`, with a little smack of
// noise at its start.
std::vector<double> Pop(double from, double to, double decay, std::uint64_t seed) {
    const double seconds = 0.08;
    std::vector<double> samples(Samples(seconds));
    AddTone(
        samples, [=](double t) { return Glide(from, to, t / seconds); },
        [decay](double phase, double t) { return (Sin(phase) + 0.2 * Sin(2 * phase)) * Pluck(t, 0.002, decay); });
    Rng rng(seed);
    const double a = LowPassCoefficient(2500);
    double filtered = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        filtered += a * (rng.Range(-1, 1) - filtered);
        samples[i] += 0.5 * filtered * Pluck(Seconds(i), 0.0005, 160);
    }
    FadeTail(samples, 0.012);
    Normalise(samples, 0.55);
    return samples;
}

// A kazoo: a buzzing voice of many harmonics through the nasal bands of a paper membrane.
class Kazoo {
public:
    double Step(double phase) {
        double buzz = 0;
        for (int h = 1; h <= 10; ++h) {
            buzz += Sin(h * phase) / h;
        }
        return 0.4 * buzz + _nose.Step(buzz, 1100) + 0.6 * _membrane.Step(buzz, 2600);
    }

private:
    Band _nose{3};
    Band _membrane{5};
};

} // namespace

std::vector<double> MapAmbienceSound() {
    // Wind over the island in slow gusts, and now and then a bird. Every gust makes whole cycles
    // in the eight seconds and two stretches of wind are cross-faded, so the end runs on into the
    // start; the birds' calls wrap round the end as well.
    Rng rng(0x3A9B);
    Band breeze(1.5);
    Band hiss(3);
    std::vector<double> wind(2 * Samples(AmbienceSeconds));
    for (std::size_t i = 0; i < wind.size(); ++i) {
        const double t = Seconds(i);
        const double noise = rng.Range(-1, 1);
        const double cycle = 2 * Pi * t / AmbienceSeconds;
        const double centre = 460 + 110 * Sin(cycle) + 60 * Sin(3 * cycle + 2);
        // A band passes noise power in step with its centre; this keeps the lulls from going quiet.
        const double even = std::sqrt(460 / centre);
        wind[i] = even * (breeze.Step(noise, centre) + 0.25 * hiss.Step(noise, 2.4 * centre));
    }
    std::vector<double> loop = CrossFadedLoop(
        wind,
        [](double t) {
            return 0.7 + 0.2 * Sin(2 * Pi * t / AmbienceSeconds) + 0.1 * Sin(2 * Pi * 2 * t / AmbienceSeconds + 1);
        },
        1, AmbienceSeconds);
    // Birds near and far: a few calls of quick chirps and a trill or two, spread over the loop.
    Rng birds(0xB1D5);
    const double starts[] = {0.6, 1.9, 3.1, 4.4, 5.3, 6.7, 7.6};
    for (int call = 0; call < 7; ++call) {
        const bool trill = call % 3 == 2;
        const bool near = call % 2 == 0;
        // Drawn in order: the order of a call's arguments is the compiler's choice.
        const double start = starts[call] + birds.Range(0, 0.2);
        const double frequency = birds.Range(2600, 4200);
        const int chirps = 2 + birds.Below(3);
        AddCall(loop, start, frequency, chirps, near ? 0.55 : 0.25, trill);
    }
    Normalise(loop, 0.45);
    return loop;
}

std::vector<double> HillSelectSound() {
    // The island swinging round: air swelling and easing off, with a soft tone rising under it.
    const double seconds = 0.35;
    std::vector<double> samples(Samples(seconds));
    Rng rng(0x5E1C);
    Band air(2.2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double p = Seconds(i) / seconds;
        const double swell = Sin(Pi * p) * Sin(Pi * p) * (1 - 0.3 * p);
        samples[i] = 2 * swell * air.Step(rng.Range(-1, 1), Glide(350, 1800, Sin(Pi * p)));
    }
    AddTone(
        samples, [seconds](double t) { return Glide(220, 380, t / seconds); },
        [seconds](double phase, double t) { return 0.2 * Sin(Pi * t / seconds) * Sin(phase); });
    FadeTail(samples, 0.02);
    Normalise(samples, 0.6);
    return samples;
}

std::vector<double> HillGrowSound() {
    // A lump of clay pulled longer: a rubbery tone stretching upwards with a wobble that quickens,
    // wet squelches riding on it, and a blorp as the new section settles.
    const double seconds = 0.7;
    std::vector<double> samples(Samples(seconds));
    double wobble = 0;
    AddTone(
        samples,
        [&](double t) {
            const double p = t / 0.55;
            wobble += 2 * Pi * (6 + 14 * Clamp01(p)) / Rate;
            return Glide(140, 420, Clamp01(p)) * (1 + 0.07 * Sin(wobble));
        },
        [](double phase, double t) {
            const double envelope = Clamp01(t / 0.03) * Clamp01((0.58 - t) / 0.06);
            return 0.7 * envelope * (Sin(phase) + 0.4 * Sin(2 * phase) + 0.15 * Sin(3 * phase));
        });
    Rng rng(0x6A0E);
    Band squelch(6);
    for (std::size_t i = 0; i < Samples(0.58); ++i) {
        const double t = Seconds(i);
        const double p = t / 0.55;
        const double bursts = 0.5 + 0.5 * Sin(2 * Pi * 9 * t);
        samples[i] += 0.5 * bursts * Clamp01(t / 0.03) * squelch.Step(rng.Range(-1, 1), Glide(500, 1500, Clamp01(p)));
    }
    AddPop(samples, Samples(0.56), 0.14, 260, -2, 0.8, 22);
    FadeTail(samples, 0.04);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> TrumpetSound() {
    // Ta-da-da-daaa on a clay kazoo: three quick notes up to a held top one that wobbles, each
    // scooped up into its pitch as a hummed note is.
    const double seconds = 1;
    std::vector<double> samples(Samples(seconds));
    struct Note {
        double Start, Length, Hz;
    };
    const Note notes[] = {{0, 0.11, 392.0}, {0.12, 0.11, 523.25}, {0.24, 0.11, 659.26}, {0.36, 0.64, 783.99}};
    for (const Note& note : notes) {
        Kazoo kazoo;
        double phase = 0;
        for (std::size_t i = Samples(note.Start); i < Samples(note.Start + note.Length) && i < samples.size(); ++i) {
            const double t = Seconds(i) - note.Start;
            const double scoop = 1 - 0.05 * Exp(-t / 0.02);
            const double vibrato = 1 + 0.012 * SmoothStep(0.1, 0.25, t) * Sin(2 * Pi * 6 * t);
            phase += 2 * Pi * note.Hz * scoop * vibrato / Rate;
            const double envelope = Clamp01(t / 0.012) * Clamp01((note.Length - t) / 0.03);
            samples[i] += envelope * kazoo.Step(phase);
        }
    }
    FadeTail(samples, 0.05);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> ButtonPopSound(bool in) {
    // Pressed in, a soft low "bup" sinking; let out, a brighter "pop" springing up.
    return in ? Pop(420, 260, 45, 0xB077) : Pop(380, 720, 40, 0xB0F7);
}

} // namespace artgen
