/*
 * Checks three components that choose by the current hill: one picks a sprite, one picks an
 * animation and one keeps its object active on a single hill only. The parameterised test builds
 * all three for the same hill, runs one frame and compares the results with a table row, including
 * the number of errors logged. A separate test changes the hill between disabling and enabling, to
 * see a running animation stop.
 */
#include "ui/UIActivateOnLevel.h"
#include "ui/UISpriteAnimationOnLevel.h"
#include "ui/UISpriteOnLevel.h"

#include "src/ui/WidgetAnimationFixture.h"

#include <ostream>
#include <string>

namespace squelbo::test {
namespace {

struct HillCase {
    const char* Name;
    int HillID; // 0: no current hill
    const char* LevelSprite;    // what UISpriteOnLevel shows
    const char* AnimatedSprite; // what UISpriteAnimationOnLevel shows after one frame
    bool Kept;                  // UIActivateOnLevel of hill 2 stays active
    // One from each of the two sprite components when the hill has no entry; UIActivateOnLevel
    // adds none.
    int Errors;
};

void PrintTo(const HillCase& c, std::ostream* out) { *out << c.Name; }

class UIOnLevelTest : public WidgetAnimationFixture, public ::testing::WithParamInterface<HillCase> {};

// Content for two hills; a third hill, or none, has no entry.
TEST_P(UIOnLevelTest, PickTheCurrentHillsEntry) {
    const HillCase& c = GetParam();
    MakeHill(c.HillID);

    MakeAnimated<UISpriteOnLevel>("Badge", [](UISpriteOnLevel& level) { level.LevelSpriteNames = {"Lv1", "Lv2"}; });
    // Kept aside because the next MakeAnimated call points the fixture's sprite at the banner.
    const engine::WidgetSprite* badge = sprite;

    const auto& animation = MakeAnimated<UISpriteAnimationOnLevel>("Banner", [](UISpriteAnimationOnLevel& level) {
        // With a rate of 0 the list steps once per engine frame, so the single frame below shows
        // prefix plus first name: "HillTwo" and "1" give "HillTwo1".
        level.Animations = {{"HillOne", {"1", "2"}, 0, false}, {"HillTwo", {"1", "2"}, 0, false}};
    });

    engine::Object* kept = nullptr;
    engine::Object* child = nullptr;
    harness.Build("HillTwoOnly", [&](engine::Object& root) {
        kept = &root;
        child = engine::World::Current().CreateInert("Decoration", &root);
        root.AddComponent<UIActivateOnLevel>()->HillID = 2;
    });

    harness.RunFrames(1);
    EXPECT_EQ(badge->SpriteName, c.LevelSprite);
    EXPECT_EQ(sprite->SpriteName, c.AnimatedSprite);
    EXPECT_EQ(animation.CurrentAnimation() != nullptr, c.HillID == 1 || c.HillID == 2);
    EXPECT_EQ(kept->ActiveSelf(), c.Kept);
    EXPECT_EQ(child->ActiveSelf(), c.Kept); // the whole tree goes
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.Errors);
    if (c.Errors > 0) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UISpriteOnLevel on 'Badge'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_LevelSpriteNames"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_Animations"));
    }
}

INSTANTIATE_TEST_SUITE_P(Hills, UIOnLevelTest,
                         ::testing::Values(HillCase{"FirstHill", 1, "Lv1", "HillOne1", false, 0},
                                           HillCase{"LastHill", 2, "Lv2", "HillTwo1", true, 0},
                                           HillCase{"BeyondTheList", 3, "Idle", "Idle", false, 2},
                                           HillCase{"NoCurrentHill", 0, "Idle", "Idle", false, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Apart from the suite above because this test takes no parameter.
class UISpriteAnimationOnLevelTest : public WidgetAnimationFixture {};

// Re-enabled on a hill without an entry, the previous hill's animation stops where it is.
TEST_F(UISpriteAnimationOnLevelTest, AnimationOnLevelStopsWhenTheNewHillHasNoEntry) {
    MakeHill(1);
    auto& level = MakeAnimated<UISpriteAnimationOnLevel>("Banner", [](UISpriteAnimationOnLevel& anim) {
        // Four repeating frames, so an animation that kept running would show "HillOne3" after the
        // two extra frames below.
        anim.Animations = {{"HillOne", FrameNames(4), 0, true}};
    });
    harness.RunFrames(1);
    EXPECT_EQ(sprite->SpriteName, "HillOne1");
    level.SetEnabled(false);
    // Changed while the component is off, so the enable that follows is what looks up hill 2 in a
    // list of one entry.
    CurrentHill::Instance()->SetID(2);
    level.SetEnabled(true);
    EXPECT_EQ(level.CurrentAnimation(), nullptr);
    harness.RunFrames(2);
    EXPECT_EQ(sprite->SpriteName, "HillOne1");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
} // namespace squelbo::test
