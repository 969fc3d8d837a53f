// The story controller over stages made in code: which sequence a reset starts, how each one
// runs through its states, skipping, and what the end leaves in the save.
#include "StoryFixture.h"

#include "audio/MusicController.h"
#include "hill/CurrentHill.h"
#include "src/shell/FlowFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Counts four of the controller's static events while tests build stages, start a sequence by a
// reset or a Show call, and step quarter-second frames until the state changes. A stage has to
// exist before the reset, which is when the controller registers it. Expected frame counts come
// from clip lengths: a clip started between frames takes length / 0.25 frames to end and one more
// for the controller to notice, so 1 s gives 5.
class StoryControllerTest : public StoryFixture {
protected:
    int started = 0;
    int finished = 0;
    int completeStarted = 0;
    int completeFinished = 0;
    // Declared after the counters, so they are initialised first and outlive the connections. The
    // base fixture's constructor has already run by then, so events raised during its start are
    // not counted.
    std::vector<engine::ScopedConnection> counters = [this] {
        std::vector<engine::ScopedConnection> made;
        made.push_back(StoryController::StoryStartedEvent.SubscribeScoped([this] { ++started; }));
        made.push_back(StoryController::StoryFinishedEvent.SubscribeScoped([this] { ++finished; }));
        made.push_back(StoryController::StoryCompleteStartedEvent.SubscribeScoped([this] { ++completeStarted; }));
        made.push_back(StoryController::StoryCompleteFinishedEvent.SubscribeScoped([this] { ++completeFinished; }));
        return made;
    }();

    // A count of 1 on each hill in the save is enough for the next Reset to start the completion;
    // nothing starts here.
    static void DefeatEveryBoss() {
        for (HillData& hill : SaveData::Instance()->Hills.Hills) {
            hill.BeastDefeatedCount = 1;
        }
    }
    // Returns a reference, so the fallback text for a sprite with no current animation has to be
    // static. It differs from "Idle", the animation the fixture puts first in its sprites, which
    // keeps the two cases apart.
    static const std::string& Current(const AnimatedSprite& sprite) {
        static const std::string idle = "(idle)";
        return sprite.CurrentAnim() != nullptr ? sprite.CurrentAnim()->Name : idle;
    }
};

TEST_F(StoryControllerTest, TheStoryPlaysItsPreambleThenItsMainPartAndEndsOnHillOne) {
    StoryComponent& stage = Stage("Stage", {{{{"Preamble01", 1}}}, {{{"MainStory01", 2}}}});
    // Hill 3, and the animated level of 2 below, differ from what the story's end leaves, so the
    // later checks for 1 and 0 show that the end set them.
    CurrentHill::Instance()->SetID(3);
    Save().Hills.GetHillByID(1)->UpgradeLevelAnimated = 2;
    Reset();
    EXPECT_EQ(controller->CurrentState(), StoryState::Done) << "away from boot nothing plays";

    controller->ShowStory();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(controller->CurrentState(), StoryState::PlayingPreamble);
    EXPECT_TRUE(ClipPlaying(stage, "Preamble01"));
    EXPECT_FALSE(ClipPlaying(stage, "MainStory01"));
    // The preamble ends in the animation pass of its fourth frame; the next frame starts the main part.
    EXPECT_EQ(RunUntil(StoryState::Playing), 5);
    EXPECT_TRUE(ClipPlaying(stage, "MainStory01"));
    EXPECT_FLOAT_EQ(controller->TimeSincePlayStarted(), 0.25f) << "the clock starts with the main part";
    // The main clip took its first step in the frame that started it, so 7 of its 8 steps remain;
    // the eighth frame's update finds it ended.
    EXPECT_EQ(RunUntil(StoryState::Done), 8);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    EXPECT_EQ(Save().Hills.GetHillByID(1)->UpgradeLevelAnimated, 0);
    EXPECT_TRUE(Save().Progress.StoryHasBeenPlayed());
    EXPECT_TRUE(Save().NeedToSave());
    EXPECT_TRUE(StoryController::ReadyToRunFrontend());
    Run(4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(started, 1);
    log.ExpectNoErrors();
}

// Cues at 0, 0 and 2 s: both zero-time cues in the first frame of the main part, the third in the
// frame whose clock reaches 2 s; a cue that also plays model clips leaves animations without that
// clip silent, and a cue no flip-book knows plays nothing.
TEST_F(StoryControllerTest, CuesFireOnceEachWhenTheClockReachesThem) {
    AnimatedSprite* first = nullptr;
    AnimatedSprite* second = nullptr;
    StoryComponent& stage = Stage("Stage", {{{{"MainStory01", 4}}}, {{{"Wave", 1}}}}, [&](engine::Object& root, StoryComponent& story) {
        first = &Sprite(root, "First", {"A", "C"});
        second = &Sprite(root, "Second", {"B"});
        // "Wave" matches no group name, so only its cue can start it. "Nobody" is neither a sprite
        // animation nor a clip here, and it comes due before the 4 s main clip ends, so its lookup
        // really happens.
        story.SpriteAnimationTimes = {{0, "A", false}, {0, "B", false}, {1, "Wave", true}, {2, "C", false}, {3, "Nobody", true}};
    });
    // Child 0 holds "MainStory01" and child 1 "Wave"; the sprites are added after the clip
    // children. The animation is asked directly because ClipPlaying fails the test for a clip in
    // no group.
    engine::Animation* waving = stage.GetObject().Children()[1]->GetComponent<engine::Animation>();
    Reset();
    controller->ShowStory();
    // With no preamble clips the main part starts in this frame. Cues are compared with the clock
    // before the frame's time is added: frame n sees (n - 1) * 0.25 s, so 0 s falls in frame 1, 1
    // s in frame 5 and 2 s in frame 9.
    Run(1);
    ASSERT_EQ(controller->CurrentState(), StoryState::Playing);
    EXPECT_EQ(Current(*first), "A");
    EXPECT_EQ(Current(*second), "B");
    EXPECT_FALSE(waving->IsPlaying("Wave"));
    Run(4);
    EXPECT_TRUE(waving->IsPlaying("Wave")) << "the clock reached 1 s in the fifth frame";
    Run(3);
    EXPECT_FLOAT_EQ(controller->TimeSincePlayStarted(), 2.0f);
    EXPECT_EQ(Current(*first), "A") << "2 s not reached yet";
    Run(1);
    EXPECT_EQ(Current(*first), "C");
    EXPECT_EQ(RunUntil(StoryState::Done), 8);
    EXPECT_EQ(Current(*first), "C");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no animation was asked for a clip it lacks";
}

// A skip puts the main clips and the material animations at their ends; the story finishes the
// frame after the main part is found ended and no cue whose time has not come fires. Asked during
// the preamble, it waits for the main part to start.
TEST_F(StoryControllerTest, SkippingEndsTheMainPartOnTheNextFrameInThePreambleOrTheMainPart) {
    struct Case {
        const char* Name;
        bool InPreamble;
    };
    for (const Case& c : {Case{"in the preamble", true}, Case{"in the main part", false}}) {
        SCOPED_TRACE(c.Name);
        // Both cases share one fixture and controller, so the first case's count would otherwise
        // carry over.
        finished = 0;
        AnimatedSprite* sprite = nullptr;
        MaterialAnim* backdrop = nullptr;
        StoryComponent& stage = Stage("Stage", {{{{"Preamble01", 1}}}, {{{"MainStory01", 4}}}}, [&](engine::Object& root, StoryComponent& story) {
            sprite = &Sprite(root, "Quib", {"A", "C"});
            // White is reached only at 4 s, while the skip lands within the first second of the
            // main part, so the white checked below has to come from the jump to the end.
            backdrop = &Backdrop(root, 4);
            story.SpriteAnimationTimes = {{0, "A", false}, {3, "C", false}};
        });
        Reset();
        controller->ShowStory();
        Run(1);
        if (c.InPreamble) {
            // One of the preamble's 5 frames has run, so 4 remain: the skip does not shorten it.
            // The frame that starts the main part also puts it at its end, yet the 0 s cue still
            // fires, which is why "A" is expected in both cases.
            controller->EndStory();
            EXPECT_EQ(RunUntil(StoryState::Playing), 4);
        } else {
            ASSERT_EQ(RunUntil(StoryState::Playing), 4);
            Run(2);
            controller->EndStory();
            Run(1);
        }
        EXPECT_EQ(controller->CurrentState(), StoryState::Playing);
        EXPECT_TRUE(stage.StorySetToEnd());
        EXPECT_EQ(backdrop->GetComponent<engine::Renderer>()->Material()->GetColour("_Color"), engine::Colour(1, 1, 1, 1));
        Run(1);
        EXPECT_EQ(controller->CurrentState(), StoryState::Done);
        EXPECT_FALSE(ClipPlaying(stage, "MainStory01"));
        // Twenty frames are 5 s, enough for the 3 s cue or a second finished event to show up if
        // either were still pending.
        Run(20);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Current(*sprite), "A") << "the 3 s cue never came";
        harness.GetWorld().Destroy(&stage.GetObject());
        Run(1);
    }
}

// The preamble and intro clips run together, so the 2 s of "Intro2" decide the length: 8 frames
// plus one to notice. Unlike the story, this path raises neither story event, leaves the save
// unmarked and keeps the current hill.
TEST_F(StoryControllerTest, ALaterStartPlaysThePreambleWithTheCurrentHillsIntro) {
    StoryComponent& stage = Stage("Stage", {{{{"Preamble01", 1}}}, {{{"Intro2", 2}}}, {{{"IntroX", 1.5f}}}, {{{"Intro3", 1}}}});
    CurrentHill::Instance()->SetID(2);
    Reset();
    controller->ShowFrontend();
    EXPECT_EQ(controller->CurrentState(), StoryState::PlayingIntro);
    EXPECT_TRUE(ClipPlaying(stage, "Preamble01"));
    EXPECT_TRUE(ClipPlaying(stage, "Intro2"));
    EXPECT_TRUE(ClipPlaying(stage, "IntroX"));
    EXPECT_FALSE(ClipPlaying(stage, "Intro3"));
    EXPECT_FALSE(StoryController::ReadyToRunFrontend());
    EXPECT_EQ(RunUntil(StoryState::Done), 9) << "the longest clip, 2 s, holds it";
    EXPECT_EQ(started + finished, 0);
    EXPECT_FALSE(Save().Progress.StoryHasBeenPlayed());
    EXPECT_EQ(CurrentHill::Instance()->ID(), 2);
}

// Once every boss has fallen, the first return to the map plays the completion, once.
TEST_F(StoryControllerTest, TheCompletionPlaysOnceWhenEveryBossHasFallen) {
    AnimatedSprite* sprite = nullptr;
    StoryComponent& stage = Stage("Stage", {{{{"Finalcomplete01", 2}}}, {{{"MainStory01", 2}}}}, [&](engine::Object& root, StoryComponent& story) {
        sprite = &Sprite(root, "Quib", {"VeryHappy", "HatOut"});
        // The completion has its own cue list. If it followed this one, the sprite would show
        // "HatOut" after five frames instead of "VeryHappy".
        story.SpriteAnimationTimes = {{0, "HatOut", false}};
        story.StoryCompleteSpriteAnimationTimes = {{1, "VeryHappy", false}};
    });
    CurrentHill::Instance()->SetID(4);
    Reset();
    EXPECT_EQ(controller->CurrentState(), StoryState::Done) << "not every boss has fallen";
    DefeatEveryBoss();
    Reset();
    EXPECT_EQ(controller->CurrentState(), StoryState::PlayingComplete);
    EXPECT_TRUE(StoryController::PlayingCompleteStory());
    EXPECT_EQ(completeStarted, 1);
    EXPECT_TRUE(ClipPlaying(stage, "Finalcomplete01"));
    EXPECT_FALSE(ClipPlaying(stage, "MainStory01"));
    Run(5);
    EXPECT_EQ(Current(*sprite), "VeryHappy");
    EXPECT_EQ(RunUntil(StoryState::Done), 4);
    EXPECT_EQ(completeFinished, 1);
    EXPECT_TRUE(Save().Progress.HasPlayedStoryCompleteMovie.Set);
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    EXPECT_EQ(started + finished, 0);

    // The bosses still count as beaten, so it is the flag saved at the completion's end that keeps
    // this reset from starting it again.
    Reset();
    EXPECT_EQ(controller->CurrentState(), StoryState::Done);
    EXPECT_EQ(completeStarted, 1);
}

// A sequence with nothing to wait on finishes in its first frame: no stage at all, a stage without
// the sequence's clips, or its clips on a switched-off animation or an inactive object (which
// would never end).
TEST_F(StoryControllerTest, ASequenceWithNothingToWaitOnFinishesInItsFirstFrame) {
    enum class Sequence { Story, Intro, Complete };
    struct Case {
        const char* Name;
        bool WithStage;
        Animated Clips;
        Sequence Start;
    };
    // Waiting on one of these 2 s clips would take 9 frames, so Done after a single frame shows
    // that none was waited for. "Intro5" belongs to the fifth hill's group, and this test never
    // selects that hill. The two trailing booleans are the component's switch and the object's
    // active state.
    const std::vector<Case> cases{
        {"no stage, story", false, {}, Sequence::Story},
        {"no stage, intro", false, {}, Sequence::Intro},
        {"no stage, completion", false, {}, Sequence::Complete},
        {"only other groups, story", true, {{{"Finalcomplete01", 2}, {"IntroX", 2}}}, Sequence::Story},
        {"only other groups, intro", true, {{{"MainStory01", 2}, {"Intro5", 2}}}, Sequence::Intro},
        {"only other groups, completion", true, {{{"Preamble01", 2}, {"MainStory01", 2}}}, Sequence::Complete},
        {"switched-off animation", true, {{{"Preamble01", 2}, {"MainStory01", 2}}, false}, Sequence::Story},
        {"switched-off animation, completion", true, {{{"Finalcomplete01", 2}}, false}, Sequence::Complete},
        {"inactive object", true, {{{"Preamble01", 2}, {"IntroX", 2}}, true, false}, Sequence::Intro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StoryComponent* stage = c.WithStage ? &Stage("Stage", {c.Clips}) : nullptr;
        Reset();
        switch (c.Start) {
        case Sequence::Story: controller->ShowStory(); break;
        case Sequence::Intro: controller->ShowFrontend(); break;
        case Sequence::Complete: controller->ShowStoryComplete(); break;
        }
        Run(1);
        EXPECT_EQ(controller->CurrentState(), StoryState::Done);
        if (stage != nullptr) {
            for (const auto& child : stage->GetObject().Children()) {
                // ClipPlaying would fail the test for clips on the inactive object, since no group
                // holds them. The unchecked dereference relies on these stages being built without
                // sprites, so that each child has an Animation.
                EXPECT_FALSE(child->GetComponent<engine::Animation>()->IsPlaying()) << "nothing was played";
            }
            harness.GetWorld().Destroy(&stage->GetObject());
            Run(1);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Registered stages are weak handles: one destroyed mid-story is skipped. A second controller
// takes over with nothing registered until its own reset.
TEST_F(StoryControllerTest, ADestroyedStageIsSkippedAndASecondControllerStartsEmpty) {
    StoryComponent& stage = Stage("Stage", {{{{"MainStory01", 4}}}});
    Reset();
    controller->ShowStory();
    Run(2);
    ASSERT_EQ(controller->CurrentState(), StoryState::Playing);
    harness.GetWorld().Destroy(&stage.GetObject());
    // Only half a second of the 4 s clip had played, so finishing within these two frames means
    // the controller stopped waiting on the destroyed stage.
    Run(1);
    Run(1);
    EXPECT_EQ(controller->CurrentState(), StoryState::Done);
    EXPECT_EQ(finished, 1);

    StoryComponent& again = Stage("Again", {{{{"MainStory01", 4}}}});
    Reset();
    StoryController* newcomer = nullptr;
    // The fixture's own pointer still refers to the first controller, so Reset and RunUntil would
    // act on that one; the newcomer is called directly from here on.
    harness.Build("Story2", [&](engine::Object& root) { newcomer = root.AddComponent<StoryController>().Get(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StoryController created more than once"));
    ASSERT_EQ(StoryController::Instance(), newcomer);
    EXPECT_EQ(newcomer->CurrentState(), StoryState::NotPlaying);
    // Switched on by hand to let its frames run without a reset, which would also have registered
    // the stage. With nothing registered, the story ends in its first frame.
    newcomer->SetEnabled(true);
    newcomer->ShowStory();
    Run(1);
    EXPECT_EQ(newcomer->CurrentState(), StoryState::Done) << "the stage is not the newcomer's yet";
    newcomer->ResetForRun();
    newcomer->ShowStory();
    Run(2);
    EXPECT_EQ(newcomer->CurrentState(), StoryState::Playing);
    EXPECT_TRUE(ClipPlaying(again, "MainStory01"));
}

// From the game's first scene: a fresh save plays the story before the map runs, a later start
// the hill intro with the map's tune.
class StoryFromBootTest : public FlowFixture {
protected:
    StoryFromBootTest() { KeepTutorials(); }

    int started = 0;
    int finished = 0;
    engine::ScopedConnection starts = StoryController::StoryStartedEvent.SubscribeScoped([this] { ++started; });
    engine::ScopedConnection finishes = StoryController::StoryFinishedEvent.SubscribeScoped([this] { ++finished; });

    // The map runs only once the sequence is done.
    void ReachWorldMapAfterTheStory() {
        // A map that runs while no controller exists counts as early too. The ASSERT below leaves
        // only this helper, so after a timeout the calling test still goes on to its own checks.
        bool ranEarly = false;
        ASSERT_TRUE(harness.RunUntil(
            [&ranEarly] {
                const StoryController* story = StoryController::Instance();
                ranEarly = ranEarly || (FrontEndRunning() && (story == nullptr || story->CurrentState() != StoryController::State::Done));
                return FrontEndRunning();
            },
            1500));
        EXPECT_FALSE(ranEarly);
    }
};

TEST_F(StoryFromBootTest, AFirstStartPlaysTheStoryAndMarksItSeen) {
    ReachWorldMapAfterTheStory();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    const SaveData& save = *SaveData::Instance();
    EXPECT_TRUE(save.Progress.StoryHasBeenPlayed());
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    EXPECT_EQ(Hill().UpgradeLevelAnimated, 0);
}

TEST_F(StoryFromBootTest, ALaterStartPlaysTheHillIntroWithTheMapsTune) {
    // The file holds just a version and the progress flags, enciphered as the game stores it, and
    // has to be written before the frames that boot the game. The played mark is what turns this
    // start into the hill intro, so neither story event is raised.
    ProgressFlags flags;
    flags.MarkStoryPlayed();
    const nlohmann::json file = {{"version", {{"key", std::string(SaveData::CurrentVersion)}}}, {"meta", flags.GetHash()}};
    ASSERT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(file))));
    ReachWorldMapAfterTheStory();
    EXPECT_EQ(started + finished, 0);
    EXPECT_TRUE(MusicController::Instance()->PlayingFrontend());
    EXPECT_EQ(StoryController::Instance()->CurrentState(), StoryController::State::Done);
}

} // namespace
} // namespace squelbo::test
