// The ball's sounds on a hill: its rolling rumble for three sizes, and its squelch against a
// monster or the curb for three sizes. Then the hill's big things: the avalanche's rumble and
// each boss's walk, strike and landing.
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

// Each boss stomps at its own weight: lower is heavier.
double BossPitch(int boss) {
    const double pitches[] = {1.0, 0.9, 1.12, 0.8, 1.05};
    return pitches[boss < 1 || boss > 5 ? 0 : boss - 1];
}

std::uint64_t BossSeed(std::uint64_t base, int boss) { return base + static_cast<std::uint64_t>(boss); }

// A clay foot coming down: a low thud falling in pitch under a muffled smack of noise.
double Stomp(double t, double hz, double noise) {
    const double thud = Sin(2 * Pi * hz * (t - 0.15 * t * t / 0.45)) * Pluck(t, 0.004, 9);
    return thud + 0.5 * noise * Pluck(t, 0.002, 25);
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

std::vector<double> AvalancheSound() {
    // Two seconds of deep rumble with rocks and clumps tumbling through it; the swell makes
    // whole cycles over the loop and the tumbles wrap round its end, so it runs on seamlessly.
    Rng rng(0xA7A1);
    const double seconds = 2;
    const std::vector<double> noise = Rumble(rng, 2 * static_cast<std::size_t>(seconds * Rate), 140);
    std::vector<double> loop = CrossFadedLoop(
        noise,
        [](double t) { return 1 + 0.25 * Sin(2 * Pi * 1.5 * t) + 0.15 * Sin(2 * Pi * 0.5 * t); }, 0.5, seconds);
    AddCrackles(loop, rng, {900, 40, 200, 600, 0.05, 0.16, 5.0});
    AddCrackles(loop, rng, {250, 10, 1200, 1600, 0.12, 0.25, 4.0});
    Normalise(loop, 0.75);
    return loop;
}

std::vector<double> BossWalkSound(int boss) {
    // Left foot, right foot, once a second; the second a little lighter. Both ring on past the
    // loop's end into its start, so the walk runs on seamlessly.
    Rng rng(BossSeed(0xB055, boss));
    const double pitch = BossPitch(boss);
    std::vector<double> loop(static_cast<std::size_t>(Rate));
    const double a = LowPassCoefficient(450);
    for (int foot = 0; foot < 2; ++foot) {
        const auto start = static_cast<std::size_t>((0.05 + 0.5 * foot) * Rate);
        const double hz = 62 * pitch * (foot == 0 ? 1 : 1.08);
        const double level = foot == 0 ? 1 : 0.8;
        double filtered = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(0.6 * Rate); ++j) {
            const double t = static_cast<double>(j) / Rate;
            filtered += a * (rng.Range(-1, 1) - filtered);
            loop[(start + j) % loop.size()] += level * Stomp(t, hz, 3 * filtered);
        }
    }
    Normalise(loop, 0.85);
    return loop;
}

std::vector<double> HitBossSound(int boss) {
    // The ball striking home: a bright crack on a big wet squelch and a thump.
    const double pitch = BossPitch(boss);
    std::vector<double> samples =
        MakeSquelch({0.5, 300 * pitch, 80 * pitch, 1400, 0.002, 0.06, 3, 0.4, 24, 0.6, 2.0, 0.05, 0.9, BossSeed(0x4B05, boss)});
    Rng rng(BossSeed(0x4B15, boss));
    const double a = LowPassCoefficient(4000);
    double filtered = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        filtered += a * (rng.Range(-1, 1) - filtered);
        samples[i] += 1.2 * filtered * Pluck(t, 0.0008, 60) + 0.7 * Sin(2 * Pi * 80 * pitch * t) * Pluck(t, 0.003, 14);
    }
    FadeTail(samples, 0.04);
    Normalise(samples, 0.9);
    return samples;
}

std::vector<double> BossLandedSound(int boss) {
    // The boss coming down hard: a deep thud and a crumble, then bits of clay pattering down.
    Rng rng(BossSeed(0x1A4D, boss));
    const double pitch = BossPitch(boss);
    std::vector<double> samples(static_cast<std::size_t>(0.8 * Rate));
    const double crumble = LowPassCoefficient(400);
    double dull = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        dull += crumble * (rng.Range(-1, 1) - dull);
        samples[i] = Stomp(t, 48 * pitch, 0) * 1.2 + 2.5 * dull * Pluck(t, 0.003, 6);
    }
    for (int bit = 0; bit < 8; ++bit) {
        const auto start = static_cast<std::size_t>((0.12 + 0.07 * bit + rng.Range(0, 0.03)) * Rate);
        const double from = rng.Range(600, 1100) * pitch;
        double phase = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(0.03 * Rate) && start + j < samples.size(); ++j) {
            const double t = static_cast<double>(j) / Rate;
            phase += 2 * Pi * from * (1 - 6 * t) / Rate;
            samples[start + j] += 0.2 * (1 - bit / 10.0) * Sin(phase) * Pluck(t, 0.001, 110);
        }
    }
    FadeTail(samples, 0.05);
    Normalise(samples, 0.85);
    return samples;
}

} // namespace artgen
