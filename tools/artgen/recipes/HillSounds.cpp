// The ball's sounds on a hill: its rolling rumble for three sizes, and its squelch against a
// monster or the curb for three sizes.
#include "ClaySounds.h"
#include "Maths.h"
#include "Output.h"
#include "RecipeKit.h"
#include "Rng.h"
#include "SoundKit.h"

#include <cmath>
#include <cstdint>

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
    const std::vector<double> noise = Rumble(rng, 2 * static_cast<std::size_t>(Rate), recipe.Cutoff);
    std::vector<double> loop = CrossFadedLoop(
        noise, [&recipe](double seconds) { return 1 + 0.35 * Sin(2 * Pi * recipe.Wobble * seconds); }, 0.45);
    // Soft crackle.
    AddCrackles(loop, rng, {2400, 16, 40, 160, 0.05, 0.14, 6.0});
    return loop;
}

std::vector<double> Bounce(const BounceRecipe& recipe) {
    return MakeSquelch({recipe.Seconds, recipe.From, recipe.To, 1600, 0.003, 0.005, 5, 0.25, 32, 0.3, 1.6, 0.012, 0.8,
                        recipe.Seed});
}

} // namespace

std::vector<double> TumbixRollSound(SoundSize size) {
    const RollRecipe rolls[] = {
        {"TumbixRollSmall", 300, 4, 0x5011A},
        {"TumbixRollMedium", 180, 3, 0x5011B},
        {"TumbixRollLarge", 110, 2, 0x5011C},
    };
    return RollLoop(rolls[static_cast<int>(size)]);
}

std::vector<double> BounceObstacleSound(SoundSize size) {
    const BounceRecipe bounces[] = {
        {"BounceObstacleSmall", 0.25, 420, 180, 0xB0A},
        {"BounceObstacleMedium", 0.3, 300, 120, 0xB0B},
        {"BounceObstacleLarge", 0.4, 200, 70, 0xB0C},
    };
    return Bounce(bounces[static_cast<int>(size)]);
}

} // namespace artgen
