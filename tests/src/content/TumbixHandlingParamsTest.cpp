/*
 * Checks how a ball's size turns into volume, radius scale and back, and how MonsterLove speed
 * follows progress. The derived values exist only after CalculateConstants has run, so most tests
 * start from Defaults, which calls it, while two use a bare object to pin the state before. The
 * expected numbers come from the default parameters, so changing a default means working them out
 * again.
 */
#include "content/TumbixHandlingParams.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

TumbixHandlingParams Defaults() {
    TumbixHandlingParams params;
    params.CalculateConstants();
    return params;
}

TEST(TumbixHandlingParamsTest, DerivedConstantsFromDefaults) {
    const TumbixHandlingParams params = Defaults();
    const float unit = 2.3561945f;
    EXPECT_FLOAT_EQ(params.OriginalVolume(), unit);
    // Volume grows with the cube of the radius scale, which tops out at 8, hence 8 * 8 * 8 = 512
    // units.
    EXPECT_FLOAT_EQ(params.MaxVolume(), 512 * unit);
    EXPECT_FLOAT_EQ(params.MaxAddedVolume(), 511 * unit);
    // The added volume is spread over the 1500 steps from size 1 to 1501: 511 * 2.3561945 / 1500 =
    // 0.80268.
    EXPECT_NEAR(params.VolumeAddedPerClay(), 0.80268f, 1e-4f);
    EXPECT_FLOAT_EQ(params.MaxSpeedPerRadius(), 8.0f / 7.0f);
    EXPECT_FLOAT_EQ(params.SpinfactorPerRadius(), 0.5f);
    EXPECT_FLOAT_EQ(params.BounceHeightPerRadius(), 2.0f / 7.0f);
    EXPECT_FLOAT_EQ(params.BounceDistancePerRadius(), 5.0f / 7.0f);
    EXPECT_FLOAT_EQ(params.MaxSpeed(), 15.0f);
    EXPECT_FLOAT_EQ(params.MinSpeed(), 2.0f);
}

TEST(TumbixHandlingParamsTest, ConstantsStayZeroUntilCalculated) {
    const TumbixHandlingParams params;
    EXPECT_EQ(params.VolumeAddedPerClay(), 0.0f);
    EXPECT_EQ(params.GougeDownHillRatioForMinBoost, 0.0f);
    EXPECT_EQ(params.GougeDownHillRatioForMaxBoost, 0.0f);
}

TEST(TumbixHandlingParamsTest, RadiusScaleForSize) {
    const TumbixHandlingParams params = Defaults();
    // The scale is the cube root of the volume ratio. Size 11 adds 10 * 0.80268 to 2.35619, a
    // ratio of 4.407 with root 1.640; beyond size 1501 it stays at 8.
    const struct {
        float Size;
        float Scale;
        float Tolerance;
    } cases[] = {
        {1, 1, 1e-6f},  {11, 1.640f, 1e-3f},  {101, 3.273f, 1e-3f}, {501, 5.554f, 1e-3f},
        {1001, 6.991f, 1e-3f}, {1501, 8, 1e-5f}, {100000, 8, 1e-5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(params.GetRadiusScaleForSize(c.Size), c.Scale, c.Tolerance) << "size " << c.Size;
    }
    // No lower clamp: a ball smaller than the start size is smaller than the original radius.
    EXPECT_LT(params.GetRadiusScaleForSize(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(params.TumbixRadiusMetersAtSize(1501), 2.0f);
}

TEST(TumbixHandlingParamsTest, SizeAtRadiusMetersInvertsTheLawAndClamps) {
    const TumbixHandlingParams params = Defaults();
    // 0.5 m is twice the 0.25 m model radius, so the volume ratio is 8 and the size is 1 + 7 *
    // 2.35619 / 0.80268 = 21.55.
    EXPECT_NEAR(params.SizeAtRadiusMeters(0.5f), 21.55f, 0.01f);
    EXPECT_NEAR(params.SizeAtRadiusMeters(1.0f), 185.9f, 0.1f);
    EXPECT_FLOAT_EQ(params.SizeAtRadiusMeters(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(params.SizeAtRadiusMeters(5.0f), 1501.0f);
    for (const float meters : {0.25f, 0.4f, 0.9f, 1.5f, 2.0f}) {
        EXPECT_NEAR(params.GetRadiusScaleForSize(params.SizeAtRadiusMeters(meters)), meters / 0.25f, 1e-4f) << meters;
    }
}

// A zero model radius or a zero volume per clay would be a divisor here; in both cases the answer
// falls back to size 1.
TEST(TumbixHandlingParamsTest, SizeAtRadiusMetersGuardsItsDivisors) {
    TumbixHandlingParams zeroModel = Defaults();
    zeroModel.ModelRadiusMeters = 0;
    EXPECT_FLOAT_EQ(zeroModel.SizeAtRadiusMeters(1.0f), 1.0f);
    const TumbixHandlingParams notCalculated;
    EXPECT_FLOAT_EQ(notCalculated.SizeAtRadiusMeters(1.0f), 1.0f);
}

TEST(TumbixHandlingParamsTest, MonsterLoveRamp) {
    const TumbixHandlingParams params = Defaults();
    // Progress is normalised between 10 and 200 and clamped outside: (105 - 10) / 190 = 0.5, which
    // gives 2 + 0.5 * (10 - 2) = 6.
    const struct {
        float Progress;
        float Normalised;
        float Speed;
    } cases[] = {{-5, 0, 2}, {10, 0, 2}, {105, 0.5f, 6}, {200, 1, 10}, {1000, 1, 10}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(params.MonsterLoveNormalisedSpeed(c.Progress), c.Normalised) << c.Progress;
        EXPECT_FLOAT_EQ(params.MonsterLoveSpeedForProgress(c.Progress), c.Speed) << c.Progress;
    }
}

} // namespace
} // namespace squelbo
