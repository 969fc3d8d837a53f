/*
 * Builds sounds as buffers of doubles at the output's sample rate. Tones and pops mix into a
 * buffer the caller has already sized and stop at its end, while crackles wrap round it.
 * Oscillators sum their phase sample by sample, so a moving pitch bends without jumps. Loops and
 * squelches are normalised as their last step, so crackles added to a finished loop come on top of
 * its peak.
 */
#include "SoundKit.h"

#include "Maths.h"
#include "Output.h"
#include "RecipeKit.h"

#include <algorithm>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;

} // namespace

std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * Rate); }

double Seconds(std::size_t sample) { return static_cast<double>(sample) / Rate; }

double LowPassCoefficient(double cutoff) { return 1 - Exp(-2 * Pi * cutoff / Rate); }

double Band::Step(double in, double centre) {
    // The cap holds f to at most 2 * sin(pi / 6) = 1; a larger step would push this filter towards
    // blowing up.
    const double f = 2 * Sin(Pi * std::min(centre, Rate / 6) / Rate);
    _low += f * _band;
    const double high = in - _low - _damping * _band;
    _band += f * high;
    return _band;
}

// `attack` must be above zero, or the first sample divides 0 by 0.
double Pluck(double t, double attack, double decayPerSecond) { return Clamp01(t / attack) * Exp(-decayPerSecond * t); }

void AddTone(std::vector<double>& samples, std::size_t first, std::size_t length,
             const std::function<double(double)>& hz, const std::function<double(double, double)>& voice) {
    double phase = 0;
    for (std::size_t j = 0; j < length && first + j < samples.size(); ++j) {
        const double t = Seconds(j);
        phase += 2 * Pi * hz(t) / Rate;
        samples[first + j] += voice(phase, t);
    }
}

// Equal steps of p multiply the pitch by equal ratios: 200 to 800 passes 400 at p = 0.5. Both ends
// must be non-zero and of one sign for the logarithm.
double Glide(double from, double to, double p) { return from * Exp(Ln(to / from) * p); }

void AddTone(std::vector<double>& samples, const std::function<double(double)>& hz,
             const std::function<double(double, double)>& voice) {
    AddTone(samples, 0, samples.size(), hz, voice);
}

void AddPop(std::vector<double>& samples, std::size_t start, double seconds, double hz, double rise, double level,
            double decay) {
    double phase = 0;
    for (std::size_t j = 0; j < Samples(seconds) && start + j < samples.size(); ++j) {
        const double t = Seconds(j);
        phase += 2 * Pi * hz * (1 + rise * t) / Rate;
        samples[start + j] += level * Sin(phase) * Pluck(t, 0.001, decay);
    }
}

void FadeTail(std::vector<double>& samples, double seconds) {
    const std::size_t fade = std::min(samples.size(), static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < fade; ++i) {
        // Counts back from the end, so the very last sample is multiplied by exactly 0.
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
}

std::vector<double> CrossFadedLoop(const std::vector<double>& noise, const std::function<double(double)>& swell,
                                   double peak, double seconds) {
    const auto length = static_cast<std::size_t>(seconds * Rate);
    std::vector<double> loop(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(length);
        const double seconds = static_cast<double>(i) / Rate;
        // At i = 0 only noise[length] sounds, and near the end almost only noise[length - 1], its
        // neighbour in the source, so the seam is continuous. The squares of the two weights sum
        // to 1, which keeps the power of unrelated noise level.
        loop[i] = (noise[i] * Sin(Pi / 2 * t) + noise[i + length] * Cos(Pi / 2 * t)) * swell(seconds);
    }
    Normalise(loop, peak);
    return loop;
}

void AddCrackles(std::vector<double>& loop, Rng& rng, const CrackleRecipe& crackles) {
    const double a = LowPassCoefficient(crackles.Cutoff);
    const std::size_t length = loop.size();
    for (int k = 0; k < crackles.Count; ++k) {
        const auto start = static_cast<std::size_t>(rng.Below(static_cast<int>(length)));
        const int burst = crackles.MinLength + rng.Below(crackles.ExtraLength);
        // Place, length and level are drawn before the burst's noise; changing that order or a
        // length alters every later crackle from the same seed.
        const double level = rng.Range(crackles.MinLevel, crackles.MaxLevel);
        double filtered = 0;
        for (int j = 0; j < burst; ++j) {
            filtered += a * (rng.Range(-1, 1) - filtered);
            // Decay is spread over the burst's own length, so long and short bursts fall by the
            // same proportion.
            loop[(start + static_cast<std::size_t>(j)) % length] += level * filtered * Exp(-crackles.Decay * j / burst);
        }
    }
}

std::vector<double> MakeSquelch(const SquelchRecipe& recipe) {
    Rng rng(recipe.Seed);
    const auto length = static_cast<std::size_t>(recipe.Seconds * Rate);
    // Taken once, this gives the same curve as Glide without a logarithm for each sample.
    const double sweep = Ln(recipe.To / recipe.From);
    const double a = LowPassCoefficient(recipe.SmackCutoff);
    double phase = 0, filtered = 0;
    std::vector<double> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double progress = t / recipe.Seconds;
        phase += 2 * Pi * recipe.From * Exp(sweep * progress) / Rate;
        const double attack = Clamp01(t / recipe.Attack);
        const double release = Clamp01((recipe.Seconds - t) / recipe.Release);
        const double body = attack * release * Exp(-recipe.Decay * progress);
        // A wet flutter on the tone makes it a squelch rather than a beep.
        const double tone = (Sin(phase) + recipe.Overtone * Sin(2 * phase)) *
                            (1 + recipe.FlutterDepth * Sin(2 * Pi * recipe.FlutterHz * t));
        filtered += a * (rng.Range(-1, 1) - filtered);
        // The smack skips the release, so its own decay must quiet it: about 5% is left after
        // three times SmackSeconds. Sharing the attack starts it from silence.
        const double smack = recipe.SmackLevel * filtered * Exp(-t / recipe.SmackSeconds) * attack;
        samples[i] = body * tone + smack;
    }
    Normalise(samples, recipe.Peak);
    return samples;
}

} // namespace artgen
