#include "ui/UISpriteAnimationRandom.h"

#include "src/ui/WidgetAnimationFixture.h"

#include "engine/math/Random.h"

#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using Names = std::vector<std::string>;

class UISpriteAnimationRandomTest : public WidgetAnimationFixture {
protected:
    UISpriteAnimationRandom& MakeBlinker(float minWait, float maxWait, bool repeat) {
        return MakeAnimated<UISpriteAnimationRandom>("Eyes", [=](UISpriteAnimationRandom& anim) {
            anim.Prefix = "E";
            anim.Animation = {FrameNames(2), 0, repeat};
            anim.MinRandomTime = minWait;
            anim.MaxRandomTime = maxWait;
        });
    }
};

TEST_F(UISpriteAnimationRandomTest, DrawsItsWaitFromTheGlobalGenerator) {
    engine::Random::Seed(42);
    engine::RandomGenerator same(42);
    const float first = same.FloatRange(1, 5);
    const auto& blinker = MakeBlinker(1, 5, false);
    EXPECT_FLOAT_EQ(blinker.TimeTillNextAnimation(), first);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 5);
}

// A wait of 0.25 s runs out in the third frame of 0.1 s, which starts the play; with no frame
// rate the frames then follow one per engine frame.
TEST_F(UISpriteAnimationRandomTest, PlaysAfterTheWaitAndWaitsAgainAfterEachPlay) {
    auto& blinker = MakeBlinker(0.25f, 0.25f, false);
    EXPECT_EQ(NamesOverFrames(7), (Names{"Idle", "Idle", "Idle", "E1", "E2", "E2", "E2"}));
    EXPECT_TRUE(blinker.Frames().Stopped);
    EXPECT_LT(blinker.TimeTillNextAnimation(), 0.25f); // a new wait, partly run down
    EXPECT_EQ(NamesOverFrames(3), (Names{"E2", "E1", "E2"}));

    // Enabling again starts a fresh wait.
    blinker.SetEnabled(false);
    blinker.SetEnabled(true);
    EXPECT_FLOAT_EQ(blinker.TimeTillNextAnimation(), 0.25f);
    EXPECT_EQ(NamesOverFrames(4), (Names{"E2", "E2", "E2", "E1"}));
}

TEST_F(UISpriteAnimationRandomTest, ARepeatingAnimationWaitsOnlyOnce) {
    const auto& blinker = MakeBlinker(0.25f, 0.25f, true);
    EXPECT_EQ(NamesOverFrames(8), (Names{"Idle", "Idle", "Idle", "E1", "E2", "E1", "E2", "E1"}));
    EXPECT_FALSE(blinker.Frames().Stopped);
}

} // namespace
} // namespace squelbo::test
