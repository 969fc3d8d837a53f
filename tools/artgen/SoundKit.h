#pragma once

#include "Rng.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

// The clay's sounds share two shapes: a seamless one-second loop of filtered noise with little
// crackles in it, and a short wet squelch, a falling fluttering tone on a smack of noise.

// How many samples `seconds` take, and when a sample falls, at the output's rate.
std::size_t Samples(double seconds);
double Seconds(std::size_t sample);

// One-pole low pass: the coefficient for a cutoff in Hz.
double LowPassCoefficient(double cutoff);

// A resonant band around a moving centre (Chamberlin's state-variable filter).
class Band {
public:
    explicit Band(double q) : _damping(1 / q) {}
    double Step(double in, double centre);

private:
    double _damping;
    double _low = 0;
    double _band = 0;
};

// Quick rise, exponential fall.
double Pluck(double t, double attack, double decayPerSecond);

// Air through a band whose centre `centre(p)` moves over the sound's progress p, shaped by
// `swell(p)`.
template <class Centre, class Swell>
void AddAir(std::vector<double>& samples, std::uint64_t seed, double q, double level, Centre centre, Swell swell) {
    Rng rng(seed);
    Band air(q);
    const double length = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double p = static_cast<double>(i) / length;
        samples[i] += level * swell(p) * air.Step(rng.Range(-1, 1), centre(p));
    }
}

// An exponential glide from `from` to `to` over the progress p.
double Glide(double from, double to, double p);

// A tone added to `length` samples from `first` (fewer where the sound ends first): its phase
// runs at `hz(t)` and each sample gains `voice(phase, t)`, t in seconds from `first`.
void AddTone(std::vector<double>& samples, std::size_t first, std::size_t length,
             const std::function<double(double)>& hz, const std::function<double(double, double)>& voice);
// The same over the whole sound.
void AddTone(std::vector<double>& samples, const std::function<double(double)>& hz,
             const std::function<double(double, double)>& voice);

// A drop's or a bubble's pop, `seconds` long from the sample `start`: a tone rising from `hz` by
// `rise` times that a second, plucked at once and fading at `decay` per second.
void AddPop(std::vector<double>& samples, std::size_t start, double seconds, double hz, double rise, double level,
            double decay);

// Fades the last `seconds` to silence, so no sound ends on a click.
void FadeTail(std::vector<double>& samples, double seconds);

// `seconds` of loop from two stretches of `noise` (at least twice that), cross-faded at equal
// power so that its end runs on into its start, times `swell` of the time in seconds (whole
// cycles over the loop keep it seamless), normalised to `peak`.
std::vector<double> CrossFadedLoop(const std::vector<double>& noise, const std::function<double(double)>& swell,
                                   double peak, double seconds = 1);

// Bursts of muffled noise added at random places, wrapped round the loop's end.
struct CrackleRecipe {
    double Cutoff;   // Hz
    int Count;
    int MinLength;   // samples
    int ExtraLength; // up to this many more
    double MinLevel;
    double MaxLevel;
    double Decay;    // over each burst
};
void AddCrackles(std::vector<double>& loop, Rng& rng, const CrackleRecipe& crackles);

struct SquelchRecipe {
    double Seconds;
    double From;         // Hz, falling
    double To;           // Hz
    double SmackCutoff;  // Hz
    double Attack;       // seconds
    double Release;      // seconds
    double Decay;        // over the whole sound
    double Overtone;     // level of the octave
    double FlutterHz;
    double FlutterDepth;
    double SmackLevel;
    double SmackSeconds; // its decay time
    double Peak;
    std::uint64_t Seed;
};
std::vector<double> MakeSquelch(const SquelchRecipe& recipe);

} // namespace artgen
