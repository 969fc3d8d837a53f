// The story's sounds: its cheerful sixteen-second tune (it loops for as long as the cards show),
// the twelve-second fanfare of the completion, and the timed effects (the title card's whoosh,
// the cards' pop, the avalanche card's looping rumble, a squelch and a cheer).
#include "ClaySounds.h"
#include "Maths.h"
#include "Output.h"
#include "RecipeKit.h"
#include "Rng.h"
#include "SoundKit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;
constexpr double Beat = 0.5; // 120 beats a minute

const int Major[] = {0, 2, 4, 5, 7, 9, 11};

// The frequency of a scale degree above `tonic` (any integer; 7 is an octave up).
double Degree(double tonic, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int inScale = degree - octave * 7;
    return tonic * Exp(Ln(2.0) * (Major[inScale] + 12.0 * octave) / 12);
}

// Voices mixed into a fixed length; a loop wraps what rings past its end round to its start,
// a piece lets it fall off.
class Score {
public:
    Score(double seconds, bool loop) : _samples(Samples(seconds), 0.0), _loop(loop) {}

    template <class Voice>
    void Add(double start, double seconds, Voice voice) {
        const auto first = static_cast<std::size_t>(start * Rate);
        const auto length = static_cast<std::size_t>(seconds * Rate);
        for (std::size_t j = 0; j < length; ++j) {
            std::size_t at = first + j;
            if (at >= _samples.size()) {
                if (!_loop) {
                    return;
                }
                at %= _samples.size();
            }
            _samples[at] += voice(static_cast<double>(j) / Rate);
        }
    }

    std::vector<double> Take(double peak) {
        Normalise(_samples, peak);
        return std::move(_samples);
    }

private:
    std::vector<double> _samples;
    bool _loop;
};

double Envelope(double t, double attack, double decayPerSecond) { return Clamp01(t / attack) * Exp(-decayPerSecond * t); }

// A wooden mallet on a clay pot: a quick knock ringing down.
void Mallet(Score& mix, double start, double hz, double level, double decay, double brightness = 0.6) {
    mix.Add(start, 0.7, [=](double t) {
        const double w = 2 * Pi * hz * t;
        return level * Envelope(t, 0.004, decay) * (Sin(w) + brightness * 0.4 * Sin(2 * w) + brightness * 0.12 * Sin(4 * w + 0.3));
    });
}

// A breathy ocarina, held for `seconds` with a little vibrato.
void Ocarina(Score& mix, double start, double seconds, double hz, double level) {
    mix.Add(start, seconds + 0.08, [=](double t) {
        const double vibrato = 1 + 0.006 * Sin(2 * Pi * 5.5 * t) * Clamp01(t / 0.2);
        const double w = 2 * Pi * hz * t * vibrato;
        const double shape = Clamp01(t / 0.03) * Clamp01((seconds + 0.08 - t) / 0.08) * (0.8 + 0.2 * Exp(-6 * t));
        return level * shape * (Sin(w) + 0.12 * Sin(2 * w) + 0.05 * Sin(3 * w));
    });
}

void Bass(Score& mix, double start, double seconds, double hz, double level = 0.55) {
    mix.Add(start, seconds, [=](double t) {
        const double w = 2 * Pi * hz * t;
        const double release = Clamp01((seconds - t) / 0.05);
        return level * Envelope(t, 0.006, 5) * release * (Sin(w) + 0.3 * Sin(2 * w));
    });
}

// A brass voice: partials falling off as a bright horn's do, swelling in and held.
void Horn(Score& mix, double start, double seconds, double hz, double level) {
    mix.Add(start, seconds + 0.12, [=](double t) {
        const double vibrato = 1 + 0.004 * Sin(2 * Pi * 5 * t) * Clamp01((t - 0.15) / 0.3);
        const double w = 2 * Pi * hz * t * vibrato;
        const double swell = Clamp01(t / 0.035) * (0.75 + 0.25 * Exp(-8 * t)) * Clamp01((seconds + 0.12 - t) / 0.12);
        // Brighter as it swells in, as a horn's blare opens up.
        const double bright = 0.55 + 0.45 * Clamp01(t / 0.08);
        double voice = 0;
        double gain = 1;
        for (int k = 1; k <= 7; ++k) {
            voice += gain * Sin(k * w);
            gain *= 0.62 * bright;
        }
        return level * swell * voice;
    });
}

void Kick(Score& mix, double start, double level = 0.85) {
    mix.Add(start, 0.2, [level](double t) {
        const double phase = 2 * Pi * (50 * t + 100 * (1 - Exp(-30 * t)) / 30);
        return level * Envelope(t, 0.002, 20) * Sin(phase);
    });
}

// A kettle drum: a low tone sinking a little, long and round.
void Timpani(Score& mix, double start, double hz, double level) {
    mix.Add(start, 1.2, [=](double t) {
        const double phase = 2 * Pi * (hz * t + hz * 0.08 * (1 - Exp(-6 * t)) / 6);
        return level * Envelope(t, 0.003, 3.5) * (Sin(phase) + 0.25 * Sin(1.5 * phase));
    });
}

// Noise through a low pass (low) or what it leaves out (high), knocked and decaying.
void Hit(Score& mix, Rng& rng, double start, double seconds, double level, double decay, double cutoff, bool high) {
    const double a = LowPassCoefficient(cutoff);
    double low = 0;
    std::vector<double> burst;
    for (std::size_t i = 0; i < Samples(seconds); ++i) {
        const double white = rng.Range(-1, 1);
        low += a * (white - low);
        burst.push_back(high ? white - low : low);
    }
    mix.Add(start, seconds, [burst = std::move(burst), level, decay](double t) {
        const auto i = std::min(burst.size() - 1, static_cast<std::size_t>(t * Rate));
        return level * Envelope(t, 0.001, decay) * burst[i];
    });
}

// The story loop's tune, an eighth (half a beat) per entry, scale degrees; eight bars over the
// chords below (I V vi IV I V IV I).
constexpr int Rest = -99;
const int StoryTune[8][8] = {
    {2, 4, 7, 4, 5, 4, 2, Rest},   {1, 4, 6, 4, 8, 6, 4, Rest},   {5, 7, 9, 7, 5, 4, 2, Rest},
    {3, 5, 7, 5, 3, 2, 1, Rest},   {2, 4, 7, 9, 7, Rest, 4, Rest}, {6, 8, 11, 8, 6, Rest, 4, Rest},
    {5, 7, 10, 9, 7, 5, 3, 1},     {0, 2, 4, 7, 4, Rest, Rest, Rest},
};
const int StoryChords[8] = {0, 4, 5, 3, 0, 4, 3, 0};

} // namespace

std::vector<double> StoryMusicLoop() {
    // Eight bars at 120 beats a minute, sixteen seconds cut on the beat: a hopping mallet tune,
    // doubled by an ocarina in the second half, off-beat chords, bass and soft pot drums. What
    // rings past the end carries on at the start, so the loop has no seam.
    constexpr double Tonic = 349.23; // F
    Score mix(16, true);
    Rng rng(0x5707);
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = StoryChords[bar];
        const double barStart = bar * 4 * Beat;
        for (const double beat : {0.0, 1.5, 2.0, 3.5}) {
            const int degree = beat == 3.5 ? chord + 4 : chord;
            Bass(mix, barStart + beat * Beat, 0.35, Degree(Tonic, degree - 7) / 2);
        }
        for (const double beat : {1.0, 3.0}) {
            for (const int note : {0, 2, 4}) {
                Mallet(mix, barStart + beat * Beat, Degree(Tonic, chord + note), 0.14, 14, 0.5);
            }
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int degree = StoryTune[bar][eighth];
            if (degree == Rest) {
                continue;
            }
            const double start = barStart + eighth * Beat / 2;
            Mallet(mix, start, Degree(Tonic, degree), eighth % 2 == 0 ? 0.42 : 0.32, 7, 0.8);
            if (bar >= 4) {
                // Held until the next note or rest.
                int length = 1;
                while (eighth + length < 8 && StoryTune[bar][eighth + length] == Rest && length < 2) {
                    ++length;
                }
                Ocarina(mix, start, length * Beat / 2 * 0.9, Degree(Tonic, degree + 7), 0.12);
            }
        }
        Kick(mix, barStart);
        Kick(mix, barStart + 2 * Beat);
        for (const double beat : {1.0, 3.0}) {
            Hit(mix, rng, barStart + beat * Beat, 0.16, 0.45, 20, 2500, false);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            Hit(mix, rng, barStart + eighth * Beat / 2, 0.05, eighth % 2 == 1 ? 0.2 : 0.1, 70, 6000, true);
        }
        if (bar == 7) {
            for (const double beat : {3.25, 3.5, 3.75}) {
                Hit(mix, rng, barStart + beat * Beat, 0.1, 0.3, 30, 2000, false);
            }
        }
    }
    return mix.Take(0.7);
}

std::vector<double> StoryCompleteMusic() {
    // Twelve seconds of fanfare in B flat: a drum roll, horns calling over I IV V I, bells
    // doubling them, kettle drums on the strong beats, and a last chord held under a crash that
    // rings away to silence.
    constexpr double Tonic = 233.08;
    Score mix(12, false);
    Rng rng(0x5708);
    struct Note {
        double Beat;
        double Beats;
        int Degree;
    };
    const Note tune[] = {
        {0.5, 0.25, 4},  {0.75, 0.25, 4}, {1, 1, 7},     {2, 0.5, 4},     {2.5, 0.5, 7},  {3, 1, 9},
        {4, 1, 8},       {5, 0.5, 7},     {5.5, 0.5, 8}, {6, 1.5, 10},    {7.5, 0.5, 8},
        {8, 0.5, 8},     {8.25, 0.25, 8}, {8.5, 0.5, 8}, {9, 1, 11},      {10, 1, 9},     {11, 1, 8},
        {12, 1, 9},      {13, 0.5, 8},    {13.5, 0.5, 7}, {14, 1, 6},     {15, 0.5, 8},   {15.5, 0.5, 11},
        {16, 0.25, 11},  {16.25, 0.25, 11}, {16.5, 0.5, 11}, {17, 6.5, 14},
    };
    for (const Note& note : tune) {
        const double start = note.Beat * Beat;
        const double seconds = note.Beats * Beat * 0.92;
        Horn(mix, start, seconds, Degree(Tonic, note.Degree), 0.3);
        Mallet(mix, start, Degree(Tonic, note.Degree + 7), 0.16, 6, 0.9);
    }
    // The chords under it, a bar each, then the last one held to the end.
    const int chords[] = {0, 3, 4, 0};
    for (int bar = 0; bar < 4; ++bar) {
        for (const int note : {0, 2, 4}) {
            Horn(mix, bar * 4 * Beat, 4 * Beat * 0.95, Degree(Tonic, chords[bar] + note), 0.09);
        }
        Bass(mix, bar * 4 * Beat, 1.9, Degree(Tonic, chords[bar] - 7) / 2, 0.5);
        Timpani(mix, bar * 4 * Beat, Degree(Tonic, chords[bar] - 14), 0.55);
        Timpani(mix, (bar * 4 + 2) * Beat, Degree(Tonic, chords[bar] - 10), 0.4);
    }
    for (const int note : {0, 2, 4, 7}) {
        Horn(mix, 17 * Beat, 6.5 * Beat, Degree(Tonic, note), 0.1);
    }
    Bass(mix, 17 * Beat, 3.2, Degree(Tonic, -7) / 2, 0.55);
    Timpani(mix, 17 * Beat, Degree(Tonic, -14), 0.8);
    // The roll at the start and before the last call.
    for (int i = 0; i < 8; ++i) {
        Hit(mix, rng, i * Beat / 16, 0.08, 0.12 + 0.03 * i, 35, 3000, true);
    }
    for (int i = 0; i < 16; ++i) {
        Hit(mix, rng, 15 * Beat + i * Beat / 8, 0.07, 0.1 + 0.02 * i, 35, 3000, true);
    }
    Hit(mix, rng, 17 * Beat, 3.5, 0.35, 1.2, 5000, true);
    std::vector<double> samples = mix.Take(0.75);
    FadeTail(samples, 1.2);
    return samples;
}

std::vector<double> StoryWhooshSound() {
    // The title card sweeping in: air rising and falling through a band, with a soft tone under it.
    const double seconds = 0.6;
    std::vector<double> samples(Samples(seconds));
    const auto swell = [](double p) { return Sin(Pi * Clamp01(p)) * Sin(Pi * Clamp01(p)) * (1 - 0.4 * p); };
    AddAir(samples, 0x57A1, 3, 2.4, [](double p) { return Glide(350, 2600, Sin(Pi * p * 0.75)); }, swell);
    AddTone(
        samples, [seconds](double t) { return Glide(180, 420, t / seconds); },
        [&](double phase, double t) { return 0.15 * swell(t / seconds) * Sin(phase); });
    Normalise(samples, 0.8);
    FadeTail(samples, 0.03);
    return samples;
}

std::vector<double> StoryPopSound() {
    // A card popping up: a round wet "pop" springing upwards, with a tick of noise on it.
    std::vector<double> samples(Samples(0.2));
    AddPop(samples, 0, 0.2, 360, 4.5, 1, 22);
    AddPop(samples, Samples(0.012), 0.1, 900, 3, 0.25, 45);
    Rng rng(0x57A2);
    for (std::size_t i = 0; i < Samples(0.006); ++i) {
        samples[i] += 0.3 * rng.Range(-1, 1) * (1 - static_cast<double>(i) / static_cast<double>(Samples(0.006)));
    }
    Normalise(samples, 0.8);
    FadeTail(samples, 0.02);
    return samples;
}

std::vector<double> StoryRumbleSound() {
    // Three seconds of the avalanche coming: deep rolling noise, swelling in whole cycles over the
    // loop, with clods thudding through it wrapped round its end, so it runs on seamlessly.
    Rng rng(0x57A3);
    const double seconds = 3;
    std::vector<double> noise(2 * Samples(seconds));
    const double a = LowPassCoefficient(110);
    const double b = LowPassCoefficient(40);
    double low = 0;
    double lower = 0;
    for (double& sample : noise) {
        low += a * (rng.Range(-1, 1) - low);
        lower += b * (low - lower);
        sample = low - 0.4 * lower;
    }
    std::vector<double> loop = CrossFadedLoop(
        noise, [](double t) { return 1 + 0.3 * Sin(2 * Pi * t / 1.5) + 0.15 * Sin(2 * Pi * t * 2 / 3 + 1); }, 0.5, seconds);
    AddCrackles(loop, rng, {700, 36, 300, 900, 0.05, 0.14, 5.0});
    AddCrackles(loop, rng, {200, 12, 1500, 2000, 0.12, 0.24, 4.0});
    Normalise(loop, 0.75);
    return loop;
}

std::vector<double> StorySquelchSound() {
    // The ball squashing into the boss: a big wet squelch with a drip or two after it.
    std::vector<double> samples = MakeSquelch({0.4, 320, 80, 1500, 0.003, 0.05, 3.5, 0.4, 24, 0.55, 2, 0.05, 0.85, 0x57A4});
    Rng rng(0x57A5);
    for (int drop = 0; drop < 3; ++drop) {
        // Drawn in order: the order of a call's arguments is the compiler's choice.
        const std::size_t start = Samples(0.2 + 0.05 * drop + rng.Range(0, 0.02));
        const double frequency = rng.Range(900, 1400);
        AddPop(samples, start, 0.03, frequency, 12, 0.15, 120);
    }
    FadeTail(samples, 0.04);
    return samples;
}

std::vector<double> StoryCheerSound() {
    // A little crowd of clay folk shouting "yay": buzzing voices rising through an "ah" and
    // clapping, swelling in and dying away within the second and a bit.
    const double seconds = 1.2;
    std::vector<double> samples(Samples(seconds));
    Rng rng(0x57A6);
    for (int voice = 0; voice < 7; ++voice) {
        const double base = rng.Range(220, 420);
        const double late = rng.Range(0, 0.12);
        const double vibratoHz = rng.Range(5, 7);
        Band first(5);
        Band second(6);
        double phase = 0;
        for (std::size_t i = Samples(late); i < samples.size(); ++i) {
            const double t = Seconds(i) - late;
            const double hz = base * (1 + 0.35 * SmoothStep(0, 0.25, t)) * (1 + 0.02 * Sin(2 * Pi * vibratoHz * t));
            phase += hz / Rate;
            phase -= std::floor(phase);
            // A buzz with every harmonic, as a voice's folds make.
            const double buzz = 2 * phase - 1;
            const double shaped = first.Step(buzz, 780) + 0.7 * second.Step(buzz, 1250);
            const double swell = Clamp01(t / 0.06) * Clamp01((seconds - late - t) / 0.5);
            samples[i] += 0.18 * swell * shaped;
        }
    }
    for (int clap = 0; clap < 14; ++clap) {
        const std::size_t start = Samples(rng.Range(0.05, 1.0));
        Band body(2);
        for (std::size_t j = 0; j < Samples(0.05) && start + j < samples.size(); ++j) {
            samples[start + j] += 0.5 * Pluck(Seconds(j), 0.001, 70) * body.Step(rng.Range(-1, 1), 1500);
        }
    }
    Normalise(samples, 0.8);
    FadeTail(samples, 0.08);
    return samples;
}

} // namespace artgen
