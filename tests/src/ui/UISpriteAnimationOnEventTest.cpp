#include "ui/UISpriteAnimationOnEvent.h"

#include "src/ui/WidgetAnimationFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using Names = std::vector<std::string>;

struct SteppingCase {
    const char* Name;
    int FPS;
    bool Repeat;
    Names Expected; // the sprite after each frame of 0.1 s
};

void PrintTo(const SteppingCase& c, std::ostream* out) { *out << c.Name; }

class FrameListSteppingTest : public WidgetAnimationFixture, public ::testing::WithParamInterface<SteppingCase> {};

// Three frames played from the moment the widget is enabled.
TEST_P(FrameListSteppingTest, ShowsEachFrameOnceItsIntervalHasPassed) {
    const SteppingCase& c = GetParam();
    const auto& animation = MakeAnimated<UISpriteAnimationOnEvent>("Button", [&c](UISpriteAnimationOnEvent& anim) {
        anim.Prefix = "A";
        anim.OnEnableAnimation = {FrameNames(3), c.FPS, c.Repeat};
    });
    EXPECT_EQ(sprite->SpriteName, "Idle");

    EXPECT_EQ(NamesOverFrames(static_cast<int>(c.Expected.size())), c.Expected);
    EXPECT_EQ(animation.Frames().Stopped, !c.Repeat);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, FrameListSteppingTest,
    ::testing::Values(
        // No frame rate: one frame per engine frame, from the first.
        SteppingCase{"NoRateStepsEveryFrame", 0, false, {"A1", "A2", "A3", "A3", "A3"}},
        SteppingCase{"NegativeRateStepsEveryFrame", -5, false, {"A1", "A2", "A3", "A3"}},
        // 7 per second: nothing until 1/7 s has passed, then a frame each time another 1/7 s
        // has, so some 0.1 s frames change nothing.
        SteppingCase{"FirstFrameAfterOneInterval", 7, false, {"Idle", "A1", "A2", "A2", "A3", "A3", "A3", "A3"}},
        SteppingCase{"RepeatStartsAgain", 7, true, {"Idle", "A1", "A2", "A2", "A3", "A1", "A1", "A2"}},
        // 30 per second would pass three intervals in a frame; it still changes only once.
        SteppingCase{"OneChangePerEngineFrame", 30, false, {"A1", "A2", "A3", "A3"}},
        SteppingCase{"OneChangePerEngineFrameRepeating", 30, true, {"A1", "A2", "A3", "A1", "A2"}}),
    [](const auto& info) { return std::string(info.param.Name); });

class UISpriteAnimationOnEventTest : public WidgetAnimationFixture {};

TEST_F(UISpriteAnimationOnEventTest, EachTriggerStartsItsOwnAnimation) {
    auto& button = MakeAnimated<UISpriteAnimationOnEvent>("Button", [](UISpriteAnimationOnEvent& anim) {
        anim.OnEnableAnimation = {{"E1", "E2"}, 0, false};
        anim.OnClickAnimation = {{"C1", "C2"}, 0, false};
        anim.OnPressAnimation = {{"P1", "P2"}, 0, false};
        anim.OnReleaseAnimation = {{"R1", "R2"}, 0, false};
    });
    EXPECT_EQ(button.CurrentAnimation(), &button.OnEnableAnimation);
    EXPECT_EQ(NamesOverFrames(1), Names{"E1"});

    button.OnPress(true);
    EXPECT_TRUE(button.IsPressedDown());
    EXPECT_EQ(NamesOverFrames(2), (Names{"P1", "P2"}));

    button.OnPress(false);
    EXPECT_FALSE(button.IsPressedDown());
    EXPECT_EQ(NamesOverFrames(1), Names{"R1"});

    button.OnClick();
    EXPECT_EQ(NamesOverFrames(1), Names{"C1"});

    button.SetEnabled(false);
    button.SetEnabled(true);
    EXPECT_EQ(button.CurrentAnimation(), &button.OnEnableAnimation);
    EXPECT_EQ(NamesOverFrames(1), Names{"E1"});
}

TEST_F(UISpriteAnimationOnEventTest, ATriggerWithoutFramesKeepsThePreviousAnimationPlaying) {
    auto& button = MakeAnimated<UISpriteAnimationOnEvent>("Button", [](UISpriteAnimationOnEvent& anim) {
        anim.Prefix = "C";
        anim.OnClickAnimation = {FrameNames(4), 0, false};
    });
    EXPECT_EQ(button.CurrentAnimation(), nullptr); // nothing to play on enable
    button.OnClick();
    EXPECT_EQ(NamesOverFrames(1), Names{"C1"});

    button.OnPress(true); // empty press animation: not restarted, not held
    EXPECT_EQ(button.CurrentAnimation(), &button.OnClickAnimation);
    EXPECT_FALSE(button.IsPressedDown());
    EXPECT_EQ(NamesOverFrames(1), Names{"C2"});
    button.OnPress(false);
    EXPECT_EQ(NamesOverFrames(1), Names{"C3"});

    // Releasing by hand makes the empty release current, which stops the sprite where it is.
    button.PlayOnReleaseAnim();
    EXPECT_EQ(button.CurrentAnimation(), &button.OnReleaseAnimation);
    EXPECT_EQ(NamesOverFrames(2), (Names{"C3", "C3"}));
}

TEST_F(UISpriteAnimationOnEventTest, WithoutAnAtlasNothingPlays) {
    auto& button = MakeAnimated<UISpriteAnimationOnEvent>(
        "Button", [](UISpriteAnimationOnEvent& anim) { anim.OnPressAnimation = {{"P1", "P2"}, 0, false}; }, false);
    button.OnPress(true);
    EXPECT_TRUE(button.IsPressedDown());
    EXPECT_TRUE(button.Frames().Empty());
    EXPECT_EQ(NamesOverFrames(2), (Names{"Idle", "Idle"}));
    log.ExpectNoErrors();
}

// A frame the atlas lacks is skipped, so the sprite keeps the frame before it; each missing
// name warns once however often the list goes round.
TEST_F(UISpriteAnimationOnEventTest, AFrameMissingFromTheAtlasWarnsOnceAndIsSkipped) {
    MakeAnimated<UISpriteAnimationOnEvent>("Button", [](UISpriteAnimationOnEvent& anim) {
        anim.OnEnableAnimation = {{"A1", "Gone1", "A2", "Gone2"}, 0, true};
    });
    EXPECT_EQ(NamesOverFrames(8), (Names{"A1", "A1", "A2", "A2", "A1", "A1", "A2", "A2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Atlas 'Atlas' has no sprite 'Gone1'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Atlas 'Atlas' has no sprite 'Gone2'"));
}

} // namespace
} // namespace squelbo::test
