/*
 * Steps a non-repeating sprite animation one frame per engine frame and compares the sprite's name
 * after each, to pin down when it starts, where it ends and what a second Play does.
 */
#include "ui/UISpriteAnimation.h"

#include "src/ui/WidgetAnimationFixture.h"

#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using Names = std::vector<std::string>;

class UISpriteAnimationTest : public WidgetAnimationFixture {};

TEST_F(UISpriteAnimationTest, WaitsStoppedUntilPlayedAndPlaysFromTheStartEachTime) {
    auto& bounce = MakeAnimated<UISpriteAnimation>("ClayBounce", [](UISpriteAnimation& anim) {
        anim.Prefix = "A";
        anim.Animation = {FrameNames(3), 0, false};
    });
    EXPECT_EQ(NamesOverFrames(2), (Names{"Idle", "Idle"}));
    EXPECT_EQ(bounce.Frames().Count(), 3); // built at start, waiting

    bounce.Play();
    // Three frames fill three samples; the fourth shows A3 again, since a finished play keeps its
    // last frame.
    EXPECT_EQ(NamesOverFrames(4), (Names{"A1", "A2", "A3", "A3"}));
    bounce.Play();
    EXPECT_EQ(NamesOverFrames(2), (Names{"A1", "A2"}));
    bounce.Play(); // mid-play: back to the start
    EXPECT_EQ(NamesOverFrames(1), Names{"A1"});
}

} // namespace
} // namespace squelbo::test
