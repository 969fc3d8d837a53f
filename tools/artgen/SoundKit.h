#pragma once

#include "Rng.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

// The clay's sounds share two shapes: a seamless one-second loop of filtered noise with little
// crackles in it, and a short wet squelch, a falling fluttering tone on a smack of noise.

// One-pole low pass: the coefficient for a cutoff in Hz.
double LowPassCoefficient(double cutoff);

// A second of loop from two stretches of `noise` (at least two seconds of it), cross-faded at
// equal power so that its end runs on into its start, times `swell` of the time in seconds
// (whole cycles per second keep it seamless), normalised to `peak`.
std::vector<double> CrossFadedLoop(const std::vector<double>& noise, const std::function<double(double)>& swell,
                                   double peak);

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
