/*
 * Checks a frame list that moves only when called: stepping, rewinding, jumping, repeating and
 * stopping at the end. Each test gets its counter from MakeCounter, drives it by hand and compares
 * the fixture's sprite with the expected name. Frame indices start at 0 while sprite names start
 * at 1, so index 3 shows "B4".
 */
#include "ui/UISpriteAnimationControlled.h"

#include "src/ui/WidgetAnimationFixture.h"

namespace squelbo::test {
namespace {

class UISpriteAnimationControlledTest : public WidgetAnimationFixture {
protected:
    // A count of 0 gives an empty list; withAtlas false leaves the sprite without an atlas, so the
    // list cannot be built yet.
    UISpriteAnimationControlled& MakeCounter(int frames, bool repeat, bool withAtlas = true) {
        return MakeAnimated<UISpriteAnimationControlled>(
            "Counter",
            [frames, repeat](UISpriteAnimationControlled& anim) {
                anim.Prefix = "B";
                anim.Animation = {FrameNames(frames), 30, repeat};
            },
            withAtlas);
    }
};

TEST_F(UISpriteAnimationControlledTest, StepsOnlyWhenToldAndStopsAfterTheLastFrame) {
    auto& counter = MakeCounter(4, false);
    EXPECT_EQ(sprite->SpriteName, "B1"); // rewound on creation
    harness.RunFrames(5);
    EXPECT_EQ(sprite->SpriteName, "B1"); // no clock of its own
    EXPECT_EQ(counter.NumFrames(), 4);

    for (const char* expected : {"B2", "B3", "B4"}) {
        EXPECT_TRUE(counter.NextFrame());
        EXPECT_EQ(sprite->SpriteName, expected);
    }
    EXPECT_EQ(counter.CurrentFrame(), 3);
    EXPECT_FALSE(counter.NextFrame());
    EXPECT_TRUE(counter.Stopped());
    EXPECT_EQ(sprite->SpriteName, "B4");
    EXPECT_FALSE(counter.NextFrame());

    // Rewinding also clears the stopped state, or the NextFrame below would still return false.
    counter.Rewind();
    EXPECT_EQ(sprite->SpriteName, "B1");
    EXPECT_EQ(counter.CurrentFrame(), 0);
    EXPECT_TRUE(counter.NextFrame());
    EXPECT_EQ(sprite->SpriteName, "B2");
}

TEST_F(UISpriteAnimationControlledTest, ARepeatingListGoesRoundAgain) {
    auto& counter = MakeCounter(2, true);
    EXPECT_TRUE(counter.NextFrame());
    EXPECT_EQ(sprite->SpriteName, "B2");
    EXPECT_TRUE(counter.NextFrame());
    EXPECT_EQ(sprite->SpriteName, "B1");
    EXPECT_EQ(counter.CurrentFrame(), 0);
}

TEST_F(UISpriteAnimationControlledTest, GotoFrameKeepsWithinTheList) {
    auto& counter = MakeCounter(4, false);
    // Indices are held to 0..3 for four frames: 10 becomes 3 and -2 becomes 0. The last row leaves
    // the counter on the final frame, which the step after the loop needs in order to fail.
    const struct {
        int Frame;
        int Shown;
    } cases[] = {{2, 2}, {10, 3}, {-2, 0}, {3, 3}};
    for (const auto& [frame, shown] : cases) {
        SCOPED_TRACE(frame);
        counter.GotoFrame(frame);
        EXPECT_EQ(counter.CurrentFrame(), shown);
        EXPECT_EQ(sprite->SpriteName, "B" + std::to_string(shown + 1));
    }
    // Going to a frame also wakes a list that had stopped.
    EXPECT_FALSE(counter.NextFrame());
    // From index 1 the next step lands on index 2, shown as "B3".
    counter.GotoFrame(1);
    EXPECT_TRUE(counter.NextFrame());
    EXPECT_EQ(sprite->SpriteName, "B3");

    counter.GoToLastFrame();
    EXPECT_EQ(sprite->SpriteName, "B4");
}

TEST_F(UISpriteAnimationControlledTest, AnEmptyListLeavesTheSpriteAlone) {
    auto& counter = MakeCounter(0, false);
    // None of these calls has a frame to show, so the sprite keeps its "Idle" and the index stays
    // 0, without an error or warning.
    counter.GotoFrame(2);
    counter.GoToLastFrame();
    EXPECT_FALSE(counter.NextFrame());
    counter.Rewind();
    EXPECT_EQ(sprite->SpriteName, "Idle");
    EXPECT_EQ(counter.CurrentFrame(), 0);
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// A sprite that gets its atlas after the counter was made: the first call that finds the list
// empty builds it.
TEST_F(UISpriteAnimationControlledTest, BuildsItsListOnFirstUseOnceTheSpriteHasAnAtlas) {
    auto& counter = MakeCounter(4, false, false);
    EXPECT_EQ(sprite->SpriteName, "Idle");
    EXPECT_FALSE(counter.NextFrame());

    // Nothing tells the counter of the new atlas; GoToLastFrame finds its list empty, builds it
    // and then shows the fourth frame.
    sprite->Atlas = engine::Ref<engine::WidgetAtlas>(atlas);
    counter.GoToLastFrame();
    EXPECT_EQ(sprite->SpriteName, "B4");
}

} // namespace
} // namespace squelbo::test
