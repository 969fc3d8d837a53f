#include "src/screens/QuestScreenFixture.h"

#include "foundation/Localization.h"

namespace squelbo::test {
namespace {

using QuestCounterGUIControllerTest = QuestScreenFixture;

bool ClipPlaying(engine::Object& object, const char* clip) {
    const engine::AnimationState* state = object.GetComponent<engine::Animation>()->State(clip);
    return state != nullptr && state->Enabled();
}

// A quest the run can no longer pass shows the failed mark and posts "QuestFailed" once, also
// when the icon sheet is too short to reach frame 24 or missing; turning the counter on afresh
// shows it again.
TEST_F(QuestCounterGUIControllerTest, TheFailedMarkIsShownOnce) {
    for (const int frames : {25, 4, -1}) {
        SCOPED_TRACE(frames);
        audio->Clear();
        AddQuest<HopelessQuest>();
        MakeCounter();
        if (frames > 0) {
            MakeIconSheet(frames);
            counter->Icon = engine::World::Current()
                                .Clone(*engine::ContentStore::Instance().Load<engine::Template>(IconPath)->Root(),
                                       counter->IconParent.Get())
                                .Get()
                                ->GetComponent<UISpriteAnimationControlled>();
        }
        counter->TurnOn(true);
        harness.RunFrames(10);
        EXPECT_EQ(Posts("QuestFailed", engine::AudioAction::Stop), 1);
        EXPECT_EQ(Posts("QuestFailed"), 1);
        EXPECT_EQ(TextOf(counter->TextComponent), Localization::Get("QUESTS_Failed"));
        EXPECT_TRUE(counter->TextComponent.Get()->GetObject().ActiveInHierarchy());
        EXPECT_FALSE(counter->CounterComponent.Get()->GetObject().ActiveSelf());
        if (frames > 0) {
            EXPECT_EQ(counter->Icon.Get()->CurrentFrame(), std::min(frames - 1, QuestCounterGUIController::FailedIconIndex));
        }

        counter->TurnOn(false);
        harness.RunFrames(5);
        EXPECT_FALSE(counter->GetObject().ActiveSelf()) << "off once its out clip has played";
        counter->TurnOn(true);
        harness.RunFrames(5);
        EXPECT_EQ(Posts("QuestFailed"), 2);
        harness.GetWorld().Destroy(&counter->GetObject());
        harness.GetWorld().Destroy(&CurrentQuest::Instance()->GetObject());
        harness.RunFrames(1);
    }
    log.ExpectNoErrors();
}

// A passed counter quest shows its target on both sides, even once the row is broken.
TEST_F(QuestCounterGUIControllerTest, APassedQuestShowsItsTargetOnBothSides) {
    AddQuest();
    BeginRun(2);
    MakeCounter();
    counter->TurnOn(true);
    engine::Object& object = counter->GetObject();
    EXPECT_TRUE(ClipPlaying(object, "QuestCounterIn"));
    EXPECT_FALSE(counter->TextComponent.Get()->GetObject().ActiveSelf()) << "the label counts, the text is hidden";
    const std::string& shown = counter->CounterComponent.Get()->Text;
    harness.RunFrames(1);
    EXPECT_EQ(shown, "0/3");
    Squash("Creature1A", 2);
    harness.RunFrames(1);
    EXPECT_EQ(shown, "2/3");
    Squash("Creature1A", 1);
    Squash("Creature1B", 1);
    harness.RunFrames(1);
    EXPECT_EQ(shown, "3/3");

    // On again while shown changes nothing; off plays the out clip, then switches off.
    counter->TurnOn(true);
    EXPECT_FALSE(ClipPlaying(object, "QuestCounterOut"));
    counter->TurnOn(false);
    EXPECT_TRUE(ClipPlaying(object, "QuestCounterOut"));
    counter->TurnOn(false);
    EXPECT_TRUE(counter->AnimatingOut());
    harness.RunFrames(5);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(Posts("QuestFailed"), 0);
}

// Without a quest the counter never comes on.
TEST_F(QuestCounterGUIControllerTest, WithoutAQuestItStaysOff) {
    MakeCounter();
    counter->TurnOn(true);
    harness.RunFrames(2);
    EXPECT_FALSE(counter->GetObject().ActiveSelf());
}

} // namespace
} // namespace squelbo::test
