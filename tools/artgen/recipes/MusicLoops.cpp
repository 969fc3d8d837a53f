// The music: a small step sequencer playing four bars at 120 beats a minute (eight seconds, cut
// on the beat) of bass, off-beat chords, a hopping mallet tune and clay-pot drums. Notes that
// ring past the end carry on at the start, so the loop has no seam.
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
#include <cstdlib>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;
constexpr double StepSeconds = 0.125; // a sixteenth at 120 beats a minute
constexpr int StepsPerBar = 16;
constexpr int Bars = 4;
constexpr int Steps = StepsPerBar * Bars;
const std::size_t LoopLength = static_cast<std::size_t>(Steps * StepSeconds * Rate);

const int Major[] = {0, 2, 4, 5, 7, 9, 11};

struct Tune {
    double Tonic;         // Hz, the chords' octave
    int Chords[Bars];     // scale degree of each bar's chord, 0 for the tonic
    std::uint64_t Seed;   // the tune's melody and drum fills
    double Brightness;    // the mallet's upper partials
    bool BusyKick;        // a kick on the "and" of three as well
};

// The frequency of a scale degree (any integer; 7 is an octave up).
double Degree(const Tune& tune, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int inScale = degree - octave * 7;
    const double semitones = Major[inScale] + 12.0 * octave;
    return tune.Tonic * Exp(Ln(2.0) * semitones / 12);
}

class Sequencer {
public:
    Sequencer() : _mix(LoopLength, 0.0) {}

    // Adds a voice from `step` on, wrapping past the end to the start.
    template <class Voice>
    void Add(double startSeconds, double seconds, Voice voice) {
        const auto start = static_cast<std::size_t>(startSeconds * Rate);
        const auto length = static_cast<std::size_t>(seconds * Rate);
        for (std::size_t j = 0; j < length; ++j) {
            _mix[(start + j) % LoopLength] += voice(static_cast<double>(j) / Rate);
        }
    }

    std::vector<double> Take(double peak) {
        Normalise(_mix, peak);
        return std::move(_mix);
    }

private:
    std::vector<double> _mix;
};

double Envelope(double t, double attack, double decayPerSecond) {
    return Clamp01(t / attack) * Exp(-decayPerSecond * t);
}

void Mallet(Sequencer& sequencer, double start, double frequency, double level, double decay, double brightness) {
    sequencer.Add(start, 0.6, [=](double t) {
        const double w = 2 * Pi * frequency * t;
        return level * Envelope(t, 0.004, decay) *
               (Sin(w) + brightness * 0.4 * Sin(2 * w) + brightness * 0.15 * Sin(3 * w + 0.5));
    });
}

void Bass(Sequencer& sequencer, double start, double frequency) {
    sequencer.Add(start, 0.3, [=](double t) {
        const double w = 2 * Pi * frequency * t;
        const double release = Clamp01((0.3 - t) / 0.05);
        return 0.55 * Envelope(t, 0.006, 6) * release * (Sin(w) + 0.3 * Sin(2 * w));
    });
}

void Kick(Sequencer& sequencer, double start) {
    sequencer.Add(start, 0.18, [](double t) {
        // The pitch falls from 150 to 50 Hz; its phase is the integral of that fall.
        const double phase = 2 * Pi * (50 * t + 100 * (1 - Exp(-30 * t)) / 30);
        return 0.9 * Envelope(t, 0.002, 22) * Sin(phase);
    });
}

void Hit(Sequencer& sequencer, Rng& rng, double start, double seconds, double level, double decay, double cutoff,
           bool high) {
    const double a = LowPassCoefficient(cutoff);
    double low = 0;
    std::vector<double> burst;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * Rate); ++i) {
        const double white = rng.Range(-1, 1);
        low += a * (white - low);
        burst.push_back(high ? white - low : low);
    }
    sequencer.Add(start, seconds, [&burst, level, decay](double t) {
        const auto i = std::min(burst.size() - 1, static_cast<std::size_t>(t * Rate));
        return level * Envelope(t, 0.001, decay) * burst[i];
    });
}

std::vector<double> Play(const Tune& tune) {
    Rng rng(tune.Seed);
    Sequencer sequencer;
    int melody = 7; // the degree the tune stands on, an octave above the chords
    for (int bar = 0; bar < Bars; ++bar) {
        const int chord = tune.Chords[bar];
        const double barStart = bar * StepsPerBar * StepSeconds;
        // Bass: root on one, a push before three, root on three, a lead into the next bar.
        for (const int step : {0, 6, 8, 14}) {
            const int degree = step == 14 ? chord + 4 : chord;
            Bass(sequencer, barStart + step * StepSeconds, Degree(tune, degree - 7) / 2);
        }
        // Off-beat chord stabs.
        for (const int step : {4, 12}) {
            for (const int note : {0, 2, 4}) {
                Mallet(sequencer, barStart + step * StepSeconds, Degree(tune, chord + note), 0.16, 14, 0.5);
            }
        }
        // The tune hops on eighths, landing on a chord tone on each beat and resting now and then.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const bool onBeat = eighth % 2 == 0;
            if (!onBeat && rng.Uniform() < 0.35) {
                continue;
            }
            const int move = rng.Below(5) - 2;
            melody = static_cast<int>(Clamp(melody + move, 4, 12));
            if (onBeat) {
                // The nearest tone of the chord.
                int best = melody;
                int bestDistance = 99;
                for (int octave = 0; octave <= 14; octave += 7) {
                    for (const int note : {0, 2, 4}) {
                        const int candidate = chord + note + octave;
                        const int distance = std::abs(candidate - melody);
                        if (distance < bestDistance) {
                            best = candidate;
                            bestDistance = distance;
                        }
                    }
                }
                melody = best;
            }
            const double start = barStart + eighth * 2 * StepSeconds;
            Mallet(sequencer, start, Degree(tune, melody), onBeat ? 0.42 : 0.3, 7, tune.Brightness);
        }
        // Drums: kick on one and three, a slap on two and four, ticks on the eighths.
        Kick(sequencer, barStart);
        Kick(sequencer, barStart + 8 * StepSeconds);
        if (tune.BusyKick) {
            Kick(sequencer, barStart + 10 * StepSeconds);
        }
        for (const int step : {4, 12}) {
            Hit(sequencer, rng, barStart + step * StepSeconds, 0.16, 0.5, 20, 2500, false);
        }
        for (int step = 0; step < StepsPerBar; step += 2) {
            Hit(sequencer, rng, barStart + step * StepSeconds, 0.05, step % 4 == 2 ? 0.22 : 0.12, 70, 6000, true);
        }
        // A little fill at the end of the last bar, into the loop's start.
        if (bar == Bars - 1) {
            for (const int step : {13, 15}) {
                Hit(sequencer, rng, barStart + step * StepSeconds, 0.1, 0.3, 30, 2000, false);
            }
        }
    }
    return sequencer.Take(0.7);
}

} // namespace

std::vector<double> FrontendMusicLoop() {
    return Play({261.63, {0, 5, 3, 4}, 0x3A9F0, 0.8, false});
}

std::vector<double> HillMusicLoop(int hill) {
    const Tune tunes[] = {
        {293.66, {0, 4, 5, 3}, 0x411A1, 0.9, true},  // bright and bouncy
        {349.23, {0, 3, 4, 3}, 0x411A2, 0.6, false}, // rolling
        {220.0, {5, 3, 0, 4}, 0x411A3, 1.0, true},   // a wistful turn
        {392.0, {0, 2, 3, 4}, 0x411A4, 0.7, false},  // sunny
        {233.08, {0, 3, 0, 4}, 0x411A5, 1.1, true},  // stomping
    };
    const int index = ((hill - 1) % 5 + 5) % 5;
    return Play(tunes[index]);
}

} // namespace artgen
