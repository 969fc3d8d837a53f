// The ball's sounds on a hill: its rolling rumble for three sizes, and its squelch against a
// monster or the curb for three sizes.
#include "Maths.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;

struct RollRecipe {
    const char* Name;
    double Cutoff;    // Hz
    int Wobble;       // Hz; whole cycles per second, so the loop is seamless
    std::uint64_t Seed;
};

struct BounceRecipe {
    const char* Name;
    double Seconds;
    double From;      // Hz
    double To;        // Hz
    std::uint64_t Seed;
};

// One pole low pass: the coefficient for a cutoff in Hz.
double LowPassCoefficient(double cutoff) { return 1 - Exp(-2 * Pi * cutoff / Rate); }

// Brown noise (integrated white noise) through two low-pass poles and a DC blocker.
std::vector<double> Rumble(Rng& rng, std::size_t count, double cutoff) {
    const double a = LowPassCoefficient(cutoff);
    double brown = 0, first = 0, second = 0, lastIn = 0, lastOut = 0;
    std::vector<double> samples;
    samples.reserve(count);
    constexpr std::size_t warmUp = 4410;
    for (std::size_t i = 0; i < count + warmUp; ++i) {
        brown = 0.996 * brown + 0.06 * rng.Range(-1, 1);
        first += a * (brown - first);
        second += a * (first - second);
        const double out = second - lastIn + 0.995 * lastOut;
        lastIn = second;
        lastOut = out;
        if (i >= warmUp) {
            samples.push_back(out);
        }
    }
    return samples;
}

std::vector<double> RollLoop(const RollRecipe& recipe) {
    Rng rng(recipe.Seed);
    const auto length = static_cast<std::size_t>(Rate); // one second
    const std::vector<double> noise = Rumble(rng, 2 * length, recipe.Cutoff);
    std::vector<double> loop(length);
    for (std::size_t i = 0; i < length; ++i) {
        // An equal-power cross-fade of two stretches: the loop's last sample runs on into the
        // second stretch's first, where the loop starts again.
        const double t = static_cast<double>(i) / static_cast<double>(length);
        const double seconds = static_cast<double>(i) / Rate;
        const double wobble = 1 + 0.35 * Sin(2 * Pi * recipe.Wobble * seconds);
        loop[i] = (noise[i] * Sin(Pi / 2 * t) + noise[i + length] * Cos(Pi / 2 * t)) * wobble;
    }
    Normalise(loop, 0.45);
    // Soft crackle: little bursts of muffled noise, wrapped round the loop's end.
    const double a = LowPassCoefficient(2400);
    for (int k = 0; k < 16; ++k) {
        const std::size_t start = static_cast<std::size_t>(rng.Below(static_cast<int>(length)));
        const int burst = 40 + rng.Below(160);
        const double level = rng.Range(0.05, 0.14);
        double filtered = 0;
        for (int j = 0; j < burst; ++j) {
            filtered += a * (rng.Range(-1, 1) - filtered);
            loop[(start + static_cast<std::size_t>(j)) % length] += level * filtered * Exp(-6.0 * j / burst);
        }
    }
    return loop;
}

std::vector<double> Squelch(const BounceRecipe& recipe) {
    Rng rng(recipe.Seed);
    const auto length = static_cast<std::size_t>(recipe.Seconds * Rate);
    const double sweep = Ln(recipe.To / recipe.From);
    const double a = LowPassCoefficient(1600);
    double phase = 0, filtered = 0;
    std::vector<double> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double progress = t / recipe.Seconds;
        phase += 2 * Pi * recipe.From * Exp(sweep * progress) / Rate;
        const double attack = Clamp01(t / 0.003);
        const double release = Clamp01((recipe.Seconds - t) / 0.005);
        const double body = attack * release * Exp(-5 * progress);
        // A wet flutter on the tone makes it a squelch rather than a beep.
        const double tone = (Sin(phase) + 0.25 * Sin(2 * phase)) * (1 + 0.3 * Sin(2 * Pi * 32 * t));
        filtered += a * (rng.Range(-1, 1) - filtered);
        const double burst = 1.6 * filtered * Exp(-t / 0.012) * attack;
        samples[i] = body * tone + burst;
    }
    Normalise(samples, 0.8);
    return samples;
}

} // namespace

void HillSounds(Output& out) {
    const RollRecipe rolls[] = {
        {"TumbixRollSmall", 300, 4, 0x5011A},
        {"TumbixRollMedium", 180, 3, 0x5011B},
        {"TumbixRollLarge", 110, 2, 0x5011C},
    };
    for (const RollRecipe& roll : rolls) {
        out.Sound(std::string("Sounds/Hill/") + roll.Name, RollLoop(roll));
    }
    const BounceRecipe bounces[] = {
        {"BounceObstacleSmall", 0.25, 420, 180, 0xB0A},
        {"BounceObstacleMedium", 0.3, 300, 120, 0xB0B},
        {"BounceObstacleLarge", 0.4, 200, 70, 0xB0C},
    };
    for (const BounceRecipe& bounce : bounces) {
        out.Sound(std::string("Sounds/Hill/") + bounce.Name, Squelch(bounce));
    }
}

} // namespace artgen
