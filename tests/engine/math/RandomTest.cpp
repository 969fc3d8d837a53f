/*
 * Fixes the random sequence for given seeds and checks that the distributions built on it stay in
 * range and lack bias. The statistical tests draw thousands of values from a fixed seed, so their
 * outcome is the same on each run and changes when the algorithm or its number of draws changes.
 * Most use a local generator; the exception reseeds the global one, whose state is shared.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The generator is taken by reference and advances, so a second call continues the sequence
// instead of repeating it.
std::vector<uint32_t> Draws(RandomGenerator& generator, int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(generator.Next());
    return draws;
}

TEST(RandomTest, SequenceIsFixedBySeed) {
    // Pinned so that saved seeds keep replaying the same games.
    RandomGenerator one{1};
    EXPECT_EQ(Draws(one, 4), (std::vector<uint32_t>{0x650941BA, 0x54D30301, 0x25D2F321, 0x3FABDCA9}));
    RandomGenerator zero{0};
    EXPECT_EQ(Draws(zero, 2), (std::vector<uint32_t>{0xDEC9045D, 0x9A089D75}));

    RandomGenerator a{12345};
    RandomGenerator b{12345};
    RandomGenerator other{12346};
    const std::vector<uint32_t> first = Draws(a, 50);
    EXPECT_EQ(first, Draws(b, 50));
    EXPECT_NE(first, Draws(other, 50));
    // Reseeding discards the 50 draws made so far and starts the sequence over.
    a.Seed(12345);
    EXPECT_EQ(Draws(a, 50), first);
}

TEST(RandomTest, DefaultSeedIsOneAndTheGlobalGeneratorFollowsSeed) {
    RandomGenerator defaulted;
    RandomGenerator one{1};
    EXPECT_EQ(Draws(defaulted, 5), Draws(one, 5));

    Random::Seed(77);
    const float x = Random::Value01();
    const int n = Random::IntRange(0, 1000);
    Random::Seed(77);
    EXPECT_EQ(Random::Value01(), x);
    EXPECT_EQ(Random::IntRange(0, 1000), n);
    // The count restarts at the second Seed, and these two calls take one raw draw each.
    EXPECT_EQ(Random::DrawCount(), 2u);
    // Leaves the shared generator at a known seed, so later code in the same process does not
    // depend on this test's draws.
    Random::Seed(1);
}

TEST(RandomTest, DrawCountCountsRawDrawsSinceSeed) {
    RandomGenerator generator{5};
    EXPECT_EQ(generator.DrawCount(), 0u);
    generator.Next();
    generator.FloatRange(0, 1);
    generator.Value01();
    EXPECT_EQ(generator.DrawCount(), 3u);
    generator.InsideUnitSphere();
    // A point in the sphere takes three draws per attempt, and attempts that fall outside are
    // repeated. The total varies, but stays a multiple of three.
    EXPECT_EQ((generator.DrawCount() - 3) % 3, 0u);
    EXPECT_GE(generator.DrawCount(), 6u);
    generator.Seed(5);
    EXPECT_EQ(generator.DrawCount(), 0u);
}

TEST(RandomTest, IntRangeIsHalfOpenAndUniform) {
    RandomGenerator generator{9};
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        const int value = generator.IntRange(-2, 4);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 4);
        ++counts[value + 2];
    }
    for (const int count : counts) {
        // 60000 draws over six values average 10000 each. The standard deviation is about 91, so a
        // margin of 500 leaves ample room for chance while catching a real skew.
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
    // An empty or reversed range returns its first argument. With INT_MAX and INT_MIN, computing
    // the span in int would overflow.
    EXPECT_EQ(generator.IntRange(7, 7), 7);
    EXPECT_EQ(generator.IntRange(7, 3), 7);
    EXPECT_EQ(generator.IntRange(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(generator.IntRange(3, 4), 3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1, too wide for int, so the offset arithmetic has to be unsigned or
        // wider. The upper end stays excluded.
        const int value = generator.IntRange(INT_MIN, INT_MAX);
        EXPECT_NE(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, IntRangeRejectsTheDrawsThatWouldBiasAWideRange) {
    // For a span of 3 * 2^30 a plain multiply-and-shift maps two draws onto every offset divisible by 3
    // and one onto the others, so that residue would turn up half the time instead of a third.
    RandomGenerator generator{21};
    int residues[3] = {};
    for (int i = 0; i < 30000; ++i) {
        // The value is widened before INT_MIN is subtracted, since the offset can reach 3 * 2^30 -
        // 1. It is never negative, so the remainder is a valid index.
        const int64_t offset = static_cast<int64_t>(generator.IntRange(INT_MIN, 1 << 30)) - INT_MIN;
        ++residues[offset % 3];
    }
    for (const int count : residues) {
        // An even split is 10000 for each residue; the biased mapping would put about 15000 on
        // residue 0.
        EXPECT_GT(count, 9400);
        EXPECT_LT(count, 10600);
    }
}

TEST(RandomTest, BothEndsOfTheUnitIntervalCanOccur) {
    // Seeds found by search whose first draw has its top 24 bits all set, or all clear.
    constexpr uint64_t TopSeed = 19333426;
    constexpr uint64_t BottomSeed = 3054910;
    // The top end is included. Dividing 2^24 - 1 by 2^24 would stop just short of 1.
    EXPECT_EQ(RandomGenerator{TopSeed}.Value01(), 1.0f);
    EXPECT_EQ(RandomGenerator{BottomSeed}.Value01(), 0.0f);
    EXPECT_EQ(RandomGenerator{BottomSeed}.FloatRange(2, 7), 2.0f);
    // -5 + (0.3 - -5) * 1 rounds to just above 0.3; the result must still be within the range.
    EXPECT_EQ(RandomGenerator{TopSeed}.FloatRange(-5, 0.3f), 0.3f);
}

TEST(RandomTest, FloatRangeStaysWithinItsEnds) {
    RandomGenerator generator{3};
    struct Case {
        float a, b;
    };
    // The cases include reversed and equal ends, and a range whose ends differ so much in size
    // that rounding could push a result past the small one.
    const Case cases[] = {{0, 1}, {-3, 0.1f}, {5, 2}, {-1e6f, 1e-3f}, {0.1f, 0.3f}, {4, 4}};
    for (const Case& c : cases) {
        const float low = Min(c.a, c.b);
        const float high = Max(c.a, c.b);
        float sum = 0;
        for (int i = 0; i < 2000; ++i) {
            const float value = generator.FloatRange(c.a, c.b);
            ASSERT_GE(value, low) << c.a << ".." << c.b;
            ASSERT_LE(value, high) << c.a << ".." << c.b;
            sum += value;
        }
        // The mean should sit at the midpoint, within 5% of the width. For {4, 4} the tolerance is
        // 0, which works because the sum of 8000 is exact in float.
        EXPECT_NEAR(sum / 2000, (c.a + c.b) / 2, (high - low) * 0.05f) << c.a << ".." << c.b;
    }
}

TEST(RandomTest, PointsInAndOnUnitShapes) {
    RandomGenerator generator{11};
    // Relies on a default-constructed vector being zero.
    Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 inside = generator.InsideUnitSphere();
        // The squared length avoids a square root, whose rounding could blur the comparison at the
        // boundary.
        ASSERT_LE(inside.SqrLength(), 1.0f);
        sum += inside;
        ASSERT_NEAR(generator.OnUnitSphere().Length(), 1, 1e-5f);
        ASSERT_LE(generator.InsideUnitCircle().SqrLength(), 1.0f);
        ASSERT_NEAR(generator.OnUnitCircle().Length(), 1, 1e-5f);
    }
    // Centred: a sampler that favoured one side of the cube would drift.
    EXPECT_LT((sum / 2000).Length(), 0.05f);
}

} // namespace
} // namespace engine
