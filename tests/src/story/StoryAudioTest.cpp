/*
 * Drives a StoryAudio component with raised story events and quarter-second frames, and compares
 * the audio posts it makes with the expected ones. A test calls StartGame first, then builds the
 * component, then raises a StoryController event to begin a sequence. The installed recorder keeps
 * the posts; RunTo and EndStory also copy new ones into a timeline stamped with the story clock.
 * Besides effect timing, the tests cover the music and sound options, the handover with
 * MusicController, the loading and unloading of banks, and effects read from scene content.
 */
#include "story/StoryAudio.h"

#include "audio/MusicController.h"
#include "src/data/RecordsFixture.h"
#include "story/StoryController.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/test/AudioRecorder.h"
#include "engine/text/Format.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::AudioAction;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A quarter is exact in binary, so the clock adds up without rounding and can be compared as text
// such as "2.25".
constexpr float FrameStep = 0.25f;

class StoryAudioTest : public test::RecordsFixture {
protected:
    // An empty event table is all a bank needs to load; posts of undefined events are still
    // recorded, which is what these tests read.
    static void AddStoryBanks(bool withEffects = true) {
        // The two music banks are registered every time; leaving out the effects bank is how a
        // test gets a failed load.
        std::vector<std::string> paths = {"Sounds/Story/StoryMusic", "Sounds/Story/StoryCompleteMusic"};
        if (withEffects) {
            paths.emplace_back(StoryAudio::ResourcePathSFX);
        }
        for (const std::string& path : paths) {
            engine::ContentStore::Instance().AddTemplate(path, [](engine::Object& root) {
                root.AddComponent<engine::AudioEventTable>();
            });
        }
    }

    // Call this before building a StoryAudio, which loads its banks when it is built and needs the
    // templates registered by then.
    void StartGame(bool withEffects = true) {
        AddStoryBanks(withEffects);
        AddHill(1, LockState::Purchased);
        Start();
    }

    StoryAudio& AddStoryAudio(std::vector<StorySFX> effects) {
        harness.Build("Story", [this, &effects](engine::Object& root) {
            story = root.AddComponent<StoryAudio>().Get();
            // The effects are set inside the build callback because entries without an event are
            // warned about during the build, before any sequence runs.
            story->SFX = std::move(effects);
        });
        return *story;
    }

    void AddMusic() {
        harness.Build("Music", [this](engine::Object& root) { music = root.AddComponent<MusicController>().Get(); });
    }

    // Runs frames of a quarter second until the story clock reaches the time, writing down each
    // post of the effects as "clock action event".
    void RunTo(float time) {
        // This returns only if a sequence is running, since the clock stands still otherwise. A
        // time already reached runs no frames, and a time between two steps is overshot to the
        // next one.
        while (story->PlayTime() < time) {
            harness.SetNextDelta(FrameStep);
            // Counting before the frame lets Note copy just the posts that frame added. They are
            // stamped with the clock as it stands after the frame.
            const std::size_t before = audio->Posts().size();
            harness.RunFrames(1);
            Note(before, engine::Format("{0}", story->PlayTime()));
        }
    }

    // Posts of every event are copied, music included, so a reader of the timeline has to filter
    // by event name.
    void Note(std::size_t from, const std::string& when) {
        const auto& posts = audio->Posts();
        for (std::size_t index = from; index < posts.size(); ++index) {
            timeline.push_back(when + " " + std::string(engine::AudioActionName(posts[index].Action)) + " " + posts[index].Event);
        }
    }

    void EndStory() {
        const std::size_t before = audio->Posts().size();
        // The handlers run inside Raise, so their posts can be noted straight after it without a
        // frame.
        StoryController::StoryFinishedEvent.Raise();
        Note(before, "end");
    }

    // This reads the recorder, not the timeline: it also sees posts made outside RunTo and
    // EndStory, and it forgets whatever came before the last Clear.
    std::vector<std::string> PostsOf(std::string_view event) const {
        std::vector<std::string> actions;
        for (const auto& post : audio->Posts(event)) {
            actions.emplace_back(engine::AudioActionName(post.Action));
        }
        return actions;
    }

    // Installed as the fixture is constructed, so the recorder is in place before a test body
    // builds a component that loads or posts.
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    StoryAudio* story = nullptr;
    MusicController* music = nullptr;
    std::vector<std::string> timeline;
};

// A negative stop time means the effect has no stop, which is why the tests pass -1 for a sound
// that simply plays out.
StorySFX Effect(float start, float stop, std::string event = "Bang") {
    StorySFX effect;
    effect.StartTime = start;
    effect.StopTime = stop;
    effect.Event = std::move(event);
    return effect;
}

struct EffectCase {
    const char* Name;
    float Start;
    float Stop;
    std::vector<std::string> Expected; // with the story ending at 4 s
};

// GoogleTest finds this by name when it prints a parameter; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.Name; }

class StoryEffectTimingTest : public StoryAudioTest, public ::testing::WithParamInterface<EffectCase> {};

// Effects fire on the story clock, once each, and none is left sounding after the story.
TEST_P(StoryEffectTimingTest, AnEffectFollowsTheStoryClock) {
    const EffectCase& c = GetParam();
    StartGame();
    AddStoryAudio({Effect(c.Start, c.Stop)});
    StoryController::StoryStartedEvent.Raise();
    audio->Clear();

    RunTo(4.0f);
    EndStory();
    // The world map's manager enables its components whenever the map runs: the clock stays
    // still outside a sequence.
    story->Run();
    // Ten seconds would pass both the 5 s start and the 9 s stop in the cases below if the clock
    // moved outside a sequence.
    harness.RunSeconds(10);

    std::vector<std::string> effects;
    for (const std::string& line : timeline) {
        if (line.ends_with(" Bang")) {
            effects.push_back(line);
        }
    }
    EXPECT_EQ(effects, c.Expected);
    // The timeline misses posts made during those ten seconds, since only RunTo and EndStory write
    // to it. Comparing the recorder's count with the expected lines catches a late one.
    EXPECT_THAT(PostsOf("Bang"), ::testing::SizeIs(c.Expected.size()));
    log.ExpectNoErrors();
}

// An effect fires in the frame after the clock reaches its time: one due at 2 s has not fired when
// the clock shows 2, and is noted at 2.25. A 9 s stop is never reached in a 4 s story, so the
// finishing event posts it, stamped "end".
INSTANTIATE_TEST_SUITE_P(
    Effects, StoryEffectTimingTest,
    ::testing::Values(EffectCase{"StartWithoutStopPlaysOnce", 2.0f, -1.0f, {"2.25 Play Bang"}},
                      EffectCase{"StartAndStopStopsOnce", 1.0f, 3.0f, {"1.25 Play Bang", "3.25 Stop Bang"}},
                      EffectCase{"AStopBeforeTheStartIsNone", 2.0f, 1.0f, {"2.25 Play Bang"}},
                      EffectCase{"StillPlayingAtTheEndIsStopped", 1.0f, 9.0f, {"1.25 Play Bang", "end Stop Bang"}},
                      EffectCase{"DueAfterTheEndNeverPlays", 5.0f, -1.0f, {}},
                      EffectCase{"AtTimeZeroPlaysInTheFirstFrame", 0.0f, -1.0f, {"0.25 Play Bang"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StoryAudioTest, EverySequenceStartsItsEffectsAfresh) {
    StartGame();
    // Pop has no stop, so it is never cut off. Rumble's stop at 9 s lies beyond each 2 s run, so
    // its Stop posts can come only from a restart or from the end of the story.
    AddStoryAudio({Effect(1.0f, -1.0f, "Pop"), Effect(1.0f, 9.0f, "Rumble")});

    StoryController::StoryStartedEvent.Raise();
    RunTo(2.0f);
    // The story replayed from the menu: the effects play again, the held one stopped first.
    StoryController::StoryStartedEvent.Raise();
    EXPECT_EQ(story->SFX[1].CurrentState(), StorySFX::State::NotPlayed);
    // The clock is back at zero as soon as the event is raised. The next RunTo depends on that:
    // with the clock still at 2 it would run no frames.
    EXPECT_EQ(story->PlayTime(), 0.0f);
    RunTo(2.0f);
    EndStory();
    StoryController::StoryCompleteStartedEvent.Raise();
    RunTo(2.0f);

    EXPECT_THAT(PostsOf("Pop"), ElementsAre("Play", "Play", "Play"));
    // The first Stop comes from the replay and the second from EndStory; the last Play belongs to
    // the completion sequence, which is still running.
    EXPECT_THAT(PostsOf("Rumble"), ElementsAre("Play", "Stop", "Play", "Stop", "Play"));
}

TEST_F(StoryAudioTest, ACompletionSequenceSwapsTheMapsTuneForItsOwnAndBack) {
    StartGame();
    AddMusic();
    AddStoryAudio({});
    music->StartFrontend();
    // The map's tune has to be playing for the sequence to stop it, and clearing here drops its
    // own Play from the lists below.
    audio->Clear();

    StoryController::StoryCompleteStartedEvent.Raise();
    // The event alone enables the component; nothing in this test calls Run.
    EXPECT_TRUE(story->Enabled());
    EXPECT_FALSE(music->PlayingFrontend());
    EXPECT_THAT(PostsOf(MusicController::FrontendMusicEvent), ElementsAre("Stop"));
    EXPECT_THAT(PostsOf(StoryAudio::StoryCompleteMusicEvent), ElementsAre("Play"));
    EXPECT_THAT(PostsOf(StoryAudio::MusicEvent), IsEmpty());

    RunTo(3.0f);
    // Cleared again so that the checks below see only what finishing the sequence posts.
    audio->Clear();
    StoryController::StoryCompleteFinishedEvent.Raise();
    EXPECT_THAT(PostsOf(StoryAudio::StoryCompleteMusicEvent), ElementsAre("Stop"));
    EXPECT_THAT(PostsOf(MusicController::FrontendMusicEvent), ElementsAre("Play"));
    EXPECT_TRUE(music->PlayingFrontend());
    EXPECT_FALSE(story->Enabled());
    EXPECT_FALSE(story->InSequence());
}

TEST_F(StoryAudioTest, TheStoryMusicIsMusicAndTheEffectsAreSounds) {
    StartGame();
    AddStoryAudio({Effect(1.0f, -1.0f, "Pop"), Effect(2.0f, -1.0f, "Cheer")});

    // Music off: the story's tune is refused, its effects still sound.
    Save().Progress._optionMusicOn.Set = false;
    StoryController::StoryStartedEvent.Raise();
    // Stopping at 1.5 s leaves Pop, due at 1 s, already tried and Cheer, due at 2 s, still to
    // come.
    RunTo(1.5f);
    EXPECT_THAT(PostsOf(StoryAudio::MusicEvent), IsEmpty());
    EXPECT_THAT(PostsOf("Pop"), ElementsAre("Play"));
    EndStory();
    EXPECT_THAT(PostsOf(StoryAudio::MusicEvent), ElementsAre("Stop")) << "stops always go out";

    // Sound off: the tune plays, the effects are refused, and a refused one is not tried again
    // when sound comes back on within the story.
    audio->Clear();
    Save().Progress._optionMusicOn.Set = true;
    Save().Progress._optionSFXOn.Set = false;
    StoryController::StoryStartedEvent.Raise();
    RunTo(1.5f);
    // Sound returns after Pop was refused and before Cheer is due. Cheer playing shows the option
    // is read when an effect fires, while Pop stays silent for the rest of the story.
    Save().Progress._optionSFXOn.Set = true;
    RunTo(3.0f);
    EXPECT_THAT(PostsOf(StoryAudio::MusicEvent), ElementsAre("Play"));
    EXPECT_THAT(PostsOf("Pop"), IsEmpty());
    EXPECT_THAT(PostsOf("Cheer"), ElementsAre("Play"));
}

TEST_F(StoryAudioTest, EachVisitLoadsTheThreeItemsAndLetsEachGoOnce) {
    StartGame();
    // Both visits use the name Story, so the test keeps a reference to each object in order to
    // destroy them one at a time.
    const engine::Ref<engine::Object> first = harness.Build("Story", [](engine::Object& root) { root.AddComponent<StoryAudio>(); });
    const std::vector<std::string> items = {"Audio_-Music_StoryMusic", "Audio_-Music_StoryCompleteMusic",
                                            "Audio_-SFX_-Story_StorySFX"};
    EXPECT_EQ(engine::Audio::LoadedItems(), items);
    // A second world map while the first is going (a reload) holds its own load.
    const engine::Ref<engine::Object> second = harness.Build("Story", [](engine::Object& root) { root.AddComponent<StoryAudio>(); });
    EXPECT_EQ(engine::Audio::LoadCount("Audio_-SFX_-Story_StorySFX"), 2);

    engine::World::Current().Destroy(first.Get());
    // A frame is run after each Destroy so that the component's teardown has happened before the
    // counts are read.
    harness.RunFrames(1);
    EXPECT_EQ(engine::Audio::LoadCount("Audio_-SFX_-Story_StorySFX"), 1);
    engine::World::Current().Destroy(second.Get());
    harness.RunFrames(1);

    EXPECT_THAT(engine::Audio::LoadedItems(), IsEmpty());
    // Two components each let go of three items. The first three unloads count as done even though
    // the second component still holds its own load.
    ASSERT_EQ(audio->Unloads().size(), 6u);
    for (const auto& unload : audio->Unloads()) {
        EXPECT_TRUE(unload.Unloaded) << unload.Item;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    log.ExpectNoErrors();
}

TEST_F(StoryAudioTest, AMissingBankIsSaidByTheLoaderAndTheStoryStillEnds) {
    StartGame(false);
    AddMusic();
    AddStoryAudio({Effect(0.5f, -1.0f, "Pop")});
    // The failed load is reported while the component is being built, before any sequence asks for
    // an effect.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sounds/Story/StorySFX"));

    StoryController::StoryStartedEvent.Raise();
    RunTo(1.0f);
    EndStory();
    // Nothing here called StartFrontend, so it is the end of the story that sets the map's tune
    // playing.
    EXPECT_TRUE(music->PlayingFrontend());
    // The story pointer dangles once the object is gone, so nothing after this may use it.
    engine::World::Current().Destroy(&story->GetObject());
    harness.RunFrames(1);

    // Only what loaded is unloaded: no "nothing is loaded" warning for the bank.
    EXPECT_EQ(audio->Unloads().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(StoryAudioTest, AnEffectWithoutAnEventIsSaidOnceAndSkipped) {
    StartGame();
    // Both effects are due at the same moment, with the empty one first, to show that skipping it
    // does not hold up the entry behind it.
    AddStoryAudio({Effect(0.5f, -1.0f, ""), Effect(0.5f, -1.0f, "Pop")});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "_Event"));

    StoryController::StoryStartedEvent.Raise();
    RunTo(1.0f);
    EXPECT_THAT(PostsOf(""), IsEmpty());
    EXPECT_THAT(PostsOf("Pop"), ElementsAre("Play"));
    // The count is still one after the effect's time has passed, so playing the sequence does not
    // repeat the warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The effects as content writes them: a stop left out is none, an entry without an event is
// said once, before the first sequence.
TEST_F(StoryAudioTest, EffectsReadFromContent) {
    StartGame();
    engine::ContentStore::Instance().AddSceneJson("StoryAudioTest", R"({"format": 1, "roots": [{"name": "Story", "components": [
        {"type": "StoryAudio", "fields": {"_SFX": [{"_StartTime": 0.5, "_Event": "StoryWhoosh"},
            {"_StartTime": 6.0, "_StopTime": 9.0, "_Event": "StoryRumble"}, {"_StartTime": 7.0}]}}]}]})");
    ASSERT_TRUE(harness.LoadScene("StoryAudioTest").IsDone());
    const StoryAudio* loaded = harness.GetWorld().Find("Story")->GetComponent<StoryAudio>();
    ASSERT_NE(loaded, nullptr);
    // The content lists three entries; the one at 7 s names no event and is dropped, leaving two.
    ASSERT_EQ(loaded->SFX.size(), 2u);
    EXPECT_EQ(loaded->SFX[0].Event, "StoryWhoosh");
    EXPECT_FALSE(loaded->SFX[0].HasStop());
    EXPECT_EQ(loaded->SFX[1].StopTime, 9.0f);
    EXPECT_FALSE(loaded->Enabled()) << "managed components wait for the map to run";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    log.ExpectNoErrors();
}

TEST_F(StoryAudioTest, NothingIsUnloadedOnceAudioHasGone) {
    StartGame();
    AddStoryAudio({});
    // Audio has to go before the object is destroyed, because the unloading happens in the
    // component's teardown.
    audio->SetAlive(false);
    engine::World::Current().Destroy(&story->GetObject());
    harness.RunFrames(1);
    EXPECT_THAT(audio->Unloads(), IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo
