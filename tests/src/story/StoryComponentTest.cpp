// A story component's groups, made from the clip names below it when it is created.
#include "StoryFixture.h"

#include "quib/QuibController.h"
#include "story/QuibStoryComponent.h"

#include <set>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

class StoryComponentTest : public StoryFixture {
protected:
    static std::set<std::string> Names(const StoryComponent::Group& group) {
        std::set<std::string> names;
        for (const StoryComponent::AnimationAndName& entry : group) {
            names.insert(entry.Name);
        }
        return names;
    }
};

// By case-sensitive substring; a clip may join several groups, "IntroX" every hill's intro, and
// clips on inactive objects none.
TEST_F(StoryComponentTest, ClipsJoinTheGroupsTheirNamesContain) {
    StoryComponent& stage = Stage("Stage", {{{{"Preamble01", 1}, {"MainStory01", 1}, {"story", 1}}},
                                            {{{"Intro1", 1}, {"Intro3Hop", 1}, {"IntroX", 1}, {"introx", 1}}},
                                            {{{"Finalcomplete01", 1}, {"StoryComplete", 1}, {"Idle", 1}}},
                                            {{{"PreambleHidden", 1}}, true, false}});
    EXPECT_EQ(Names(stage.PreambleAnimations()), (std::set<std::string>{"Preamble01"}));
    EXPECT_EQ(Names(stage.MainStoryAnimations()), (std::set<std::string>{"MainStory01", "StoryComplete"}));
    EXPECT_EQ(Names(stage.StoryCompleteAnimations()), (std::set<std::string>{"Finalcomplete01"}));
    ASSERT_EQ(stage.IntroAnimations().size(), 5u) << "one intro group per hill";
    const std::vector<std::set<std::string>> intros{
        {"Intro1", "IntroX"}, {"IntroX"}, {"Intro3Hop", "IntroX"}, {"IntroX"}, {"IntroX"}};
    for (std::size_t i = 0; i < intros.size(); ++i) {
        EXPECT_EQ(Names(stage.IntroAnimations()[i]), intros[i]) << "hill index " << i;
    }
}

// An index outside the intro groups plays no intro, and counts as finished once the preamble is.
TEST_F(StoryComponentTest, AnIntroIndexWithoutAGroupPlaysNothing) {
    StoryComponent& stage = Stage("Stage", {{{{"IntroX", 1}}}, {{{"Preamble01", 1}}}});
    for (const int index : {-1, 5, 9}) {
        SCOPED_TRACE(index);
        stage.PlayIntroAnimations(index);
        EXPECT_FALSE(ClipPlaying(stage, "IntroX"));
        EXPECT_TRUE(stage.FinishedPlayingIntro());
    }
    stage.PlayPreambleAnimations();
    stage.PlayIntroAnimations(9);
    EXPECT_FALSE(stage.FinishedPlayingIntro()) << "the preamble still plays";
}

// The prize machine's story component cues the machine's flip-books, not its own; without a
// machine it has none and its cues play nothing.
TEST_F(StoryComponentTest, ThePrizeMachinesComponentCuesNoSpritesWithoutAMachine) {
    QuibStoryComponent* quib = nullptr;
    AnimatedSprite* own = nullptr;
    harness.Build("Machine", [&](engine::Object& root) {
        quib = root.AddComponent<QuibStoryComponent>().Get();
        own = &Sprite(root, "OwnSprite", {"HatOut"});
        quib->SpriteAnimationTimes = {{0, "HatOut", false}};
    });
    ASSERT_EQ(QuibController::Instance(), nullptr);
    EXPECT_TRUE(quib->SpriteAnimations().empty());
    quib->PlayStoryProper();
    quib->UpdateStory(1);
    EXPECT_EQ(own->CurrentAnim()->Name, "Idle");
}

} // namespace
} // namespace squelbo::test
