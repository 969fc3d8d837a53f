/*
 * Exercises the Audio gateway from end to end with an AudioRecorder as its backend. Tests load
 * banks of event definitions, post actions by event name with an optional parent object, then
 * compare the gateway's own lists with what the recorder noted. A post without a parent acts on
 * every instance of its event, and one with a parent only on that parent's. Volumes, pitches and
 * switches are remembered for later plays as well. Frames matter where time passes, parents move
 * or objects are destroyed, while loads, posts and unloads take effect at once.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <set>
#include <utility>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using SoundState = AudioRecorder::SoundState;

class AudioTest : public AudioFixture {};

TEST_F(AudioTest, PostsAreAcceptedWhileAliveAndRecordedWithTheirDetails) {
    AddBank("Splats", {Event("Splat", {"Sounds/Splat1"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Game"));
    Ref<Object> ball = Spawn("Ball");
    _harness.RunFrames(2);

    EXPECT_TRUE(Audio::Post("Splat", AudioAction::Play, {}, ball));
    EXPECT_TRUE(Audio::Post("NoBankHasThis")); // accepted, silent
    // From here the gateway refuses posts and loads, yet the recorder still notes them, marked as
    // not accepted or not loaded. That is why three posts and two loads are counted below although
    // only two posts and one load went through.
    _audio->SetAlive(false);
    EXPECT_FALSE(Audio::Post("Splat", AudioAction::SetVolume, 0.5f));
    EXPECT_FALSE(Audio::LoadTemplate("Audio/Splats", "Other"));

    ASSERT_EQ(_audio->Posts().size(), 3u);
    const AudioRecorder::Post& first = _audio->Posts()[0];
    EXPECT_EQ(first.Frame, 2);
    EXPECT_EQ(first.Event, "Splat");
    EXPECT_EQ(first.Action, AudioAction::Play);
    EXPECT_TRUE(first.Param.IsNone());
    EXPECT_EQ(first.ParentName, "Ball");
    EXPECT_EQ(first.Parent, ball);
    EXPECT_TRUE(first.Accepted);
    EXPECT_TRUE(_audio->Posts()[1].Accepted);
    EXPECT_EQ(_audio->Last()->Param, AudioParam(0.5f));
    EXPECT_FALSE(_audio->Last()->Accepted);
    EXPECT_EQ(_audio->Posts("Splat").size(), 2u);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1")); // only the accepted play sounded
    ASSERT_EQ(_audio->Loads().size(), 2u);
    EXPECT_FALSE(_audio->Loads()[1].Loaded);
    _log.ExpectNoErrors();
}

TEST_F(AudioTest, TemplatesAreClonedUnderTheAudioRootAndUnloadedByItemName) {
    AddBank("Splats", {Event("Splat", {"Sounds/Splat1"})});

    ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Hill1"));
    ASSERT_TRUE(Audio::Root());
    EXPECT_EQ(Audio::Root()->Name(), "AudioRoot");
    ASSERT_EQ(Audio::Root()->ChildCount(), 1);
    // The Ref stays behind as a probe: it reads false once the clone is destroyed, which the check
    // after the unload relies on.
    Ref<Object> clone(Audio::Root()->Child(0));
    EXPECT_EQ(clone->Name(), "Hill1_Splats");
    EXPECT_FALSE(clone->IsTemplate());
    ASSERT_EQ(_audio->Loads().size(), 1u);
    EXPECT_EQ(_audio->Loads()[0].Path, "Audio/Splats");
    EXPECT_EQ(_audio->Loads()[0].Group, "Hill1");
    EXPECT_EQ(_audio->Loads()[0].Item, "Hill1_Splats");
    EXPECT_TRUE(_audio->Loads()[0].Loaded);

    Audio::Post("Splat");
    Audio::Post("Splat");
    // Sounds stop and the event falls silent within this call, before a frame has run. The clone
    // itself is checked only after the next frame.
    ASSERT_TRUE(Audio::Unload("Hill1_Splats"));
    EXPECT_TRUE(std::ranges::all_of(_audio->Sounds(), [](const auto& sound) { return sound.State == SoundState::Stopped; }));
    Audio::Post("Splat"); // its table is gone
    EXPECT_EQ(_audio->Sounds().size(), 2u);
    EXPECT_FALSE(Audio::IsLoaded("Hill1_Splats"));
    _harness.RunFrames(1);
    EXPECT_FALSE(clone);
    ASSERT_EQ(_audio->Unloads().size(), 1u);
    EXPECT_EQ(_audio->Unloads()[0].Item, "Hill1_Splats");
    EXPECT_TRUE(_audio->Unloads()[0].Unloaded);
    // Has to come before the failing calls below, since loading the missing template logs an
    // error.
    _log.ExpectNoErrors();

    EXPECT_FALSE(Audio::Unload("Hill1_Splats"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "nothing is loaded as 'Hill1_Splats'"));
    EXPECT_FALSE(Audio::LoadTemplate("Audio/Missing", "Hill1"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Audio template 'Audio/Missing' couldn't be loaded"));
    EXPECT_FALSE(_audio->Loads().back().Loaded);
}

TEST_F(AudioTest, LoadsAreCountedAndAnItemGoesWithItsLastUnload) {
    AddBank("Splats", {Event("Splat", {"Sounds/Splat1"})});
    AddBank("Music", {Event("Theme", {"Music/Title"}, AudioBus::Music)});
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Hill"));
    }
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Music", "Hill"));
    EXPECT_FALSE(Audio::LoadTemplate("Audio/Missing", "Hill")); // a failed load holds nothing
    // Drops the error the missing template has just logged, so that the later ExpectNoErrors
    // covers only the unloads.
    _log.Clear();
    EXPECT_EQ(Audio::Root()->ChildCount(), 2); // one clone however often it is loaded
    EXPECT_EQ(Audio::LoadCount("Hill_Splats"), 3);
    EXPECT_EQ(Audio::LoadCount("Hill_Missing"), 0);
    EXPECT_THAT(Audio::LoadedItems(), ElementsAre("Hill_Splats", "Hill_Music"));
    Audio::Post("Splat");

    // The count goes from 3 to 2 to 1, and the sound plays on through both steps. Only the unload
    // that brings it to 0 removes the item and stops its sounds.
    for (const int left : {2, 1}) {
        EXPECT_TRUE(Audio::Unload("Hill_Splats"));
        EXPECT_EQ(Audio::LoadCount("Hill_Splats"), left);
        EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1")) << left << " loads left";
    }
    EXPECT_TRUE(Audio::Unload("Hill_Splats"));
    EXPECT_FALSE(Audio::IsLoaded("Hill_Splats"));
    EXPECT_TRUE(_audio->PlayingClips().empty());
    // Each unload is recorded, including the two that only lowered the count.
    EXPECT_EQ(_audio->Unloads().size(), 3u);
    _log.ExpectNoErrors();
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "nothing is loaded"));

    EXPECT_FALSE(Audio::Unload("Hill_Splats")); // one unload too many still warns
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "nothing is loaded as 'Hill_Splats'"));
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Hill")); // and a new load starts again at one
    EXPECT_EQ(Audio::LoadCount("Hill_Splats"), 1);
    // Items are listed in the order they were loaded. Hill_Splats was gone in between, so it comes
    // back behind Hill_Music and not in its old first place.
    EXPECT_THAT(Audio::LoadedItems(), ElementsAre("Hill_Music", "Hill_Splats"));
}

TEST_F(AudioTest, EventSettingsReachTheBackend) {
    AudioEventDefinition music = Event("Theme", {"Music/Title"}, AudioBus::Music);
    music.Loop = true;
    music.Volume = 0.8f;
    music.Pitch = 1.25f;
    AudioEventDefinition hit = Event("Hit", {"Sounds/Wet"});
    hit.Spatial = true;
    AddBank("Mixed", {music, hit});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Mixed", "Game"));
    Ref<Object> ball = Spawn("Ball", {1, 2, 3});

    Audio::Post("Theme", AudioAction::Play, {}, ball); // not spatial: no position despite the parent
    const AudioPlayRequest theme = LastSound().Request;
    EXPECT_EQ(theme.Clip, "Music/Title");
    EXPECT_EQ(theme.Bus, AudioBus::Music);
    EXPECT_TRUE(theme.Loop);
    EXPECT_FLOAT_EQ(theme.Volume, 0.8f);
    EXPECT_FLOAT_EQ(theme.Pitch, 1.25f);
    EXPECT_FALSE(theme.Position);

    Audio::Post("Hit", AudioAction::Play, {}, ball);
    EXPECT_EQ(LastSound().Request.Bus, AudioBus::SFX);
    EXPECT_FALSE(LastSound().Request.Loop);
    EXPECT_EQ(LastSound().Request.Position, Vector3(1, 2, 3));
    Audio::Post("Hit"); // spatial, but nothing to follow
    EXPECT_FALSE(LastSound().Request.Position);
}

TEST_F(AudioTest, ClipsArePickedInSequenceOrAtRandomFromTheList) {
    AudioEventDefinition sequence = Event("Step", {"Sounds/Splat1", "Sounds/Splat2", "Sounds/Splat3"});
    // Four plays over three clips show the wrap: the fourth is the first clip again. The other
    // event leaves Pick at its default, which chooses at random.
    sequence.Pick = AudioPick::Sequence;
    AudioEventDefinition random = Event("Splat", sequence.Clips);
    AddBank("Picks", {sequence, random});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Picks", "Game"));

    for (int i = 0; i < 4; ++i) {
        Audio::Post("Step");
    }
    std::vector<std::string> stepped;
    for (const auto& sound : _audio->Sounds()) {
        stepped.emplace_back(sound.Request.Clip);
    }
    EXPECT_THAT(stepped, ElementsAre("Sounds/Splat1", "Sounds/Splat2", "Sounds/Splat3", "Sounds/Splat1"));

    _audio->Clear();
    std::set<std::string> picked;
    // With even picks, the chance that 60 plays miss a given clip is (2/3)^60, far below one in a
    // billion, so the comparison with the full set does not fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        Audio::Post("Splat");
        picked.emplace(LastSound().Request.Clip);
    }
    EXPECT_EQ(picked, std::set<std::string>(random.Clips.begin(), random.Clips.end()));
}

// Volume and pitch: a parent's value holds for that parent; a value without a parent holds for
// every parent and replaces what single parents had.
struct NumberCase {
    AudioAction Action;
    // The value a sound has now, which later posts change while it plays.
    float AudioRecorder::Sound::*Current;
    // The value the play request carried when the sound started.
    float AudioPlayRequest::*Started;
};

class AudioNumberTest : public AudioFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(AudioNumberTest, HeldPerParentOrGlobally) {
    const NumberCase& test = GetParam();
    AudioEventDefinition engine = Event("Engine", {"Sounds/Engine"});
    engine.Loop = true;
    // Volume and pitch both start from 0.5, so the numbers below hold for either action under
    // test.
    engine.Volume = 0.5f;
    engine.Pitch = 0.5f;
    AddBank("Cars", {engine});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Cars", "Game"));
    Ref<Object> red = Spawn("Red");
    Ref<Object> blue = Spawn("Blue");
    Audio::Post("Engine", AudioAction::Play, {}, red);
    const AudioInstanceId redId = LastSound().Id;
    Audio::Post("Engine", AudioAction::Play, {}, blue);
    const AudioInstanceId blueId = LastSound().Id;
    // Looks the sound up by id, because later plays add sounds and LastSound moves on to them.
    const auto current = [&](AudioInstanceId id) { return _audio->Find(id)->*test.Current; };

    Audio::Post("Engine", test.Action, 2.0f, red);
    EXPECT_FLOAT_EQ(current(redId), 1.0f); // the event's 0.5 times the parent's 2
    EXPECT_FLOAT_EQ(current(blueId), 0.5f);
    Audio::Post("Engine", AudioAction::Play, {}, red);
    EXPECT_FLOAT_EQ(LastSound().Request.*test.Started, 1.0f);
    Audio::Post("Engine", AudioAction::Play, {}, blue);
    EXPECT_FLOAT_EQ(LastSound().Request.*test.Started, 0.5f);

    // Without a parent the value replaces red's 2 and does not multiply with it. Both sounds come
    // to 0.5 * 0.5 = 0.25; had red's value survived in the product, red would be at 0.5.
    Audio::Post("Engine", test.Action, 0.5f);
    EXPECT_FLOAT_EQ(current(redId), 0.25f);
    EXPECT_FLOAT_EQ(current(blueId), 0.25f);
    Audio::Post("Engine", AudioAction::Play, {}, red);
    EXPECT_FLOAT_EQ(LastSound().Request.*test.Started, 0.25f);
    // A play without a parent takes the global value too.
    Audio::Post("Engine");
    EXPECT_FLOAT_EQ(LastSound().Request.*test.Started, 0.25f);
}

// Runs the same checks once for volume and once for pitch, pairing each action with the fields it
// changes. The last argument names each case after its action.
INSTANTIATE_TEST_SUITE_P(Audio, AudioNumberTest,
                         ::testing::Values(NumberCase{AudioAction::SetVolume, &AudioRecorder::Sound::Volume,
                                                      &AudioPlayRequest::Volume},
                                           NumberCase{AudioAction::SetPitch, &AudioRecorder::Sound::Pitch,
                                                      &AudioPlayRequest::Pitch}),
                         [](const auto& info) { return std::string(AudioActionName(info.param.Action)); });

TEST_F(AudioTest, SwitchesChooseClipsPerParentOrGlobally) {
    AudioEventDefinition footstep = Event("Footstep", {"Sounds/Splat1"});
    footstep.Switches = {{"Wet", {"Sounds/Wet"}}, {"Hard", {"Sounds/Splat2"}}};
    AddBank("Steps", {footstep});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Steps", "Game"));
    Ref<Object> left = Spawn("Left");
    Ref<Object> right = Spawn("Right");
    // Reads the newest recorded sound, so it is right only if the post really started one. After a
    // silent play it would return the clip of the play before.
    const auto played = [&](const Ref<Object>& parent) {
        Audio::Post("Footstep", AudioAction::Play, {}, parent);
        return LastSound().Request.Clip;
    };

    EXPECT_EQ(played(left), "Sounds/Splat1");
    Audio::Post("Footstep", AudioAction::SetSwitch, "Wet", left);
    EXPECT_EQ(played(left), "Sounds/Wet");
    EXPECT_EQ(played(right), "Sounds/Splat1");
    // Set without a parent, the switch replaces left's Wet and also holds for right and for plays
    // that have no parent.
    Audio::Post("Footstep", AudioAction::SetSwitch, "Hard");
    EXPECT_EQ(played(left), "Sounds/Splat2");
    EXPECT_EQ(played(right), "Sounds/Splat2");
    EXPECT_EQ(played({}), "Sounds/Splat2");
    // Right's own switch takes the place of the global Hard even though the event does not map it,
    // so right gets the default clip and not the Hard one. Left keeps the global switch.
    Audio::Post("Footstep", AudioAction::SetSwitch, "Snow", right); // not mapped: the event's own clips
    EXPECT_EQ(played(right), "Sounds/Splat1");
    EXPECT_EQ(played(left), "Sounds/Splat2");
}

TEST_F(AudioTest, StopPauseAndUnpauseActOnTheParentsInstancesOrOnAll) {
    AudioEventDefinition engine = Event("Engine", {"Sounds/Engine"});
    engine.Loop = true;
    AddBank("Cars", {engine, Event("Horn", {"Sounds/Wet"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Cars", "Game"));
    Ref<Object> red = Spawn("Red");
    Ref<Object> blue = Spawn("Blue");
    Audio::Post("Engine", AudioAction::Play, {}, red);
    Audio::Post("Engine", AudioAction::Play, {}, blue);
    Audio::Post("Horn", AudioAction::Play, {}, red);
    // Lists the states in the order the sounds started: red's engine, blue's engine, red's horn.
    const auto states = [&] {
        std::vector<SoundState> all;
        for (const auto& sound : _audio->Sounds()) {
            all.push_back(sound.State);
        }
        return all;
    };

    // A post is matched by event and parent together, so red's horn plays on while red's engine
    // pauses.
    Audio::Post("Engine", AudioAction::Pause, {}, red);
    EXPECT_THAT(states(), ElementsAre(SoundState::Paused, SoundState::Playing, SoundState::Playing));
    Audio::Post("Engine", AudioAction::Unpause);
    EXPECT_THAT(states(), ElementsAre(SoundState::Playing, SoundState::Playing, SoundState::Playing));
    Audio::Post("Engine", AudioAction::Stop, {}, blue);
    EXPECT_THAT(states(), ElementsAre(SoundState::Playing, SoundState::Stopped, SoundState::Playing));
    Audio::Post("Engine", AudioAction::Stop);
    EXPECT_THAT(states(), ElementsAre(SoundState::Stopped, SoundState::Stopped, SoundState::Playing));
    // Stopped instances leave the gateway's list, while the recorder keeps their records. Only the
    // horn remains here.
    EXPECT_EQ(Audio::Instances().size(), 1u);
}

TEST_F(AudioTest, AllMusicPauseHoldsOnlyTheMusicPlayingThen) {
    AudioEventDefinition title = Event("Title", {"Music/Title"}, AudioBus::Music);
    AudioEventDefinition race = Event("Race", {"Music/Race"}, AudioBus::Music);
    title.Loop = race.Loop = true;
    AddBank("Music", {title, race, Event("Splat", {"Sounds/Splat1"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Music", "Game"));
    Audio::Post("Title");
    Audio::Post("Race");
    Audio::Post("Race", AudioAction::Pause); // paused by its own event before the master pause
    Audio::Post("Splat");

    // Holds the title, the one music sound playing now. The race was paused before and the splat
    // is on another bus, so neither is touched.
    EXPECT_TRUE(Audio::Post(Audio::AllMusic, AudioAction::Pause));
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1"));
    Audio::Post("Title"); // started after the pause: plays on
    // Resumes only what the bus-wide pause had held. The first title comes back, while the race
    // stays paused until its own event is unpaused.
    Audio::Post(Audio::AllMusic, AudioAction::Unpause);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Music/Title", "Sounds/Splat1", "Music/Title"));
    EXPECT_EQ(_audio->Sounds()[1].State, SoundState::Paused);
}

TEST_F(AudioTest, AllSfxVolumeSetsTheBusVolumeAndCarriesOverToANewBackend) {
    EXPECT_TRUE(Audio::Post(Audio::AllSfx, AudioAction::SetVolume, 0.3f));
    Audio::Post(Audio::AllMusic, AudioAction::SetVolume, 0.6f);
    EXPECT_FLOAT_EQ(_audio->BusVolume(AudioBus::SFX), 0.3f);
    EXPECT_FLOAT_EQ(_audio->BusVolume(AudioBus::Music), 0.6f);
    EXPECT_FLOAT_EQ(Audio::BusVolume(AudioBus::SFX), 0.3f);

    // The gateway keeps the bus volumes itself and hands them to the backend being installed. The
    // new recorder has to show them without a further post.
    const auto next = AudioRecorder::Install();
    EXPECT_FLOAT_EQ(next->BusVolume(AudioBus::SFX), 0.3f);
    EXPECT_FLOAT_EQ(next->BusVolume(AudioBus::Music), 0.6f);
}

TEST_F(AudioTest, BadParametersAndReservedActionsAreAcceptedWithoutEffect) {
    AddBank("Splats", {Event("Splat", {"Sounds/Splat1"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Game"));
    // Starts a sound first, so that a bad post which did take effect would show in its volume, its
    // state or the number of sounds.
    Audio::Post("Splat");

    EXPECT_TRUE(Audio::Post("Splat", AudioAction::SetVolume, "loud"));
    EXPECT_TRUE(Audio::Post("Splat", AudioAction::SetSwitch, 2.0f));
    EXPECT_TRUE(Audio::Post("Splat", static_cast<AudioAction>(7), 1.0f));
    EXPECT_TRUE(Audio::Post(Audio::AllSfx, AudioAction::SetVolume));
    // The warnings quote a text parameter and print a number bare, so "loud" and 2 show which kind
    // was passed.
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Audio event 'Splat': SetVolume needs a number, not \"loud\""));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "SetSwitch needs a switch name, not 2"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "SetVolume needs a number, not none"));
    EXPECT_FLOAT_EQ(LastSound().Volume, 1.0f);
    EXPECT_FLOAT_EQ(_audio->BusVolume(AudioBus::SFX), 1.0f);
    EXPECT_EQ(_audio->Sounds().size(), 1u);
    _log.ExpectNoErrors();
}

// Posts its events from inside a frame and then holds none. The list is swapped out before the
// loop, so each event is posted once however many frames follow.
class PostsOnFirstFrame : public Component {
public:
    std::vector<std::string> Events;
    void OnFrame() override {
        for (const std::string& event : std::exchange(Events, {})) {
            Audio::Post(event);
        }
    }
};

TEST_F(AudioTest, OneShotsEndAfterTheirLengthOfUnscaledPlayingTime) {
    AudioEventDefinition loop = Event("Loop", {"Sounds/Engine"});
    loop.Loop = true;
    AddBank("Timing", {Event("Short", {"Sounds/Splat1"}), Event("Long", {"Sounds/Splat2"}), loop,
                       Event("Held", {"Sounds/Splat3"}), Event("Mixer", {"Sounds/Wet"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Timing", "Game"));
    _audio->SetClipLength("Sounds/Splat2", 2.0f);
    // At scale 0 no scaled time passes, so clips that followed game time would not end in this
    // test.
    Time::SetTimeScale(0); // the clips play on in a paused game
    _harness.Build("Poster", [](Object& root) {
        root.AddComponent<PostsOnFirstFrame>()->Events = {"Short", "Long", "Loop", "Held", "Mixer"};
    });
    _harness.RunFrames(1); // the frame they start in does not count
    // Held is paused before any of its time has counted, so its full second still lies ahead when
    // it is unpaused.
    Audio::Post("Held", AudioAction::Pause);
    _audio->Finish(_audio->SoundsOf("Sounds/Wet")[0].Id);

    _harness.RunFrames(1); // the mixer's own end is seen at once
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1", "Sounds/Splat2", "Sounds/Engine"));
    _harness.RunFrames(58); // 59 frames of 1/60 s after the start
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1", "Sounds/Splat2", "Sounds/Engine"));
    // Brings the count to 60 frames, or one second, which ends Short. Long was given two seconds
    // and the loop has no end.
    _harness.RunFrames(1);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat2", "Sounds/Engine"));
    Audio::Post("Held", AudioAction::Unpause);
    // Long has now run 119 of its 120 frames and Held 59 of its 60, so both are still heard. The
    // frame after this ends them together.
    _harness.RunFrames(59);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat2", "Sounds/Engine", "Sounds/Splat3"));
    _harness.RunFrames(1);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Engine"));
    EXPECT_EQ(Audio::Instances().size(), 1u);
}

TEST_F(AudioTest, PitchedOneShotsRunThroughTheirClipFasterOrSlower) {
    AddBank("Pitched", {Event("Slow", {"Sounds/Splat1"}), Event("Fast", {"Sounds/Splat2"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Pitched", "Game"));
    Audio::Post("Slow");
    Audio::Post("Slow", AudioAction::SetPitch, 0.5f); // one second of clip now lasts two
    Audio::Post("Fast", AudioAction::SetPitch, 2.0f); // remembered for the next play
    Audio::Post("Fast");
    // Posted between frames, they play from the next frame on: the fast one for 30 frames of
    // 1/60 s, the slow one for 120.
    _harness.RunFrames(30);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1"));
    // The slow sound has now played 119 of its 120 frames, and one more frame ends it.
    _harness.RunFrames(89);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Splat1"));
    _harness.RunFrames(1);
    EXPECT_TRUE(_audio->PlayingClips().empty());
}

TEST_F(AudioTest, PositionedSoundsFollowTheirParentAndEndWithIt) {
    AudioEventDefinition roll = Event("Roll", {"Sounds/Engine"});
    roll.Loop = true;
    roll.Spatial = true;
    AudioEventDefinition hum = Event("Hum", {"Sounds/Wet"});
    hum.Loop = true;
    AddBank("Ball", {roll, hum});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Ball", "Game"));
    // Three sounds follow: a spatial one and a plain one on the ball, and a plain one without a
    // parent. Only the last may survive the ball, so a sound ends with its parent even when it
    // takes no position from it.
    Ref<Object> ball = Spawn("Ball", {0, 0, 1});
    Audio::Post("Roll", AudioAction::Play, {}, ball);
    Audio::Post("Hum", AudioAction::Play, {}, ball);
    Audio::Post("Hum");
    Audio::Post("Roll", AudioAction::SetVolume, 0.5f, ball);

    ball->GetTransform().SetPosition({4, 5, 6});
    _harness.RunFrames(1);
    EXPECT_EQ(_audio->Sounds()[0].Position, Vector3(4, 5, 6));
    _harness.GetWorld().Destroy(ball);
    _harness.RunFrames(2);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Wet")); // the one without a parent
    // A gone parent is still a parent: it neither plays nor acts on everyone's sounds.
    Audio::Post("Hum", AudioAction::Stop, {}, ball);
    // The Ref to a destroyed object reads as empty, yet the post must not treat it like one made
    // without a parent. Otherwise the Stop above would have ended the remaining hum.
    Audio::Post("Roll", AudioAction::Play, {}, ball);
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Sounds/Wet"));
}

TEST_F(AudioTest, TheNewestEnabledListenerIsTheOneHeard) {
    Ref<Object> first = _harness.Build("Camera", [](Object& root) {
        root.GetTransform().SetPosition({1, 0, 0});
        root.AddComponent<AudioListener>();
    });
    _harness.RunFrames(1);
    EXPECT_EQ(_audio->ListenerPosition(), Vector3(1, 0, 0));

    Ref<Object> second = _harness.Build("Replay", [](Object& root) {
        root.GetTransform().SetPosition({2, 0, 0});
        root.AddComponent<AudioListener>();
    });
    _harness.RunFrames(1);
    EXPECT_EQ(_audio->ListenerPosition(), Vector3(2, 0, 0));
    // With the newer listener off, the older one is heard again. It is moved in the same step, so
    // the check also shows that the position is read anew and not kept from its last turn.
    second->SetActive(false);
    first->GetTransform().SetPosition({3, 0, 0});
    _harness.RunFrames(1);
    EXPECT_EQ(_audio->ListenerPosition(), Vector3(3, 0, 0));
}

// Posts from objects closing at teardown.
class PostsOnDestroy : public Component {
public:
    // Points at a flag owned by the test. It has to be set before the object is destroyed, and the
    // flag has to outlive the object, because OnDestroy writes through it.
    bool* Accepted = nullptr;
    void OnDestroy() override { *Accepted = Audio::Post("Goodbye"); }
};

TEST_F(AudioTest, TeardownRefusesPostsAndTheResetLeavesAFreshGateway) {
    AddBank("Splats", {Event("Splat", {"Sounds/Splat1"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Game"));
    Audio::Post("Splat");
    Audio::Post(Audio::AllSfx, AudioAction::SetVolume, 0.2f);
    // Starts as true, so only a post that ran and was refused can turn it false.
    bool accepted = true;
    Spawn("Closing")->AddComponent<PostsOnDestroy>()->Accepted = &accepted;

    // Objects are closed while the gateway refuses posts, and the reset comes after that. The
    // checks below therefore see a refused Goodbye in the recorder next to a gateway that is alive
    // again, with no items, no root and default volumes.
    _harness.Teardown();

    EXPECT_FALSE(accepted);
    EXPECT_FALSE(_audio->Last()->Accepted);
    EXPECT_TRUE(Audio::Alive());
    EXPECT_TRUE(Audio::Instances().empty());
    EXPECT_FALSE(Audio::IsLoaded("Game_Splats"));
    EXPECT_FALSE(Audio::Root());
    EXPECT_FLOAT_EQ(Audio::BusVolume(AudioBus::SFX), 1.0f);
    Audio::Post("Splat");
    // The three are Splat, the SFX volume and the refused Goodbye. The fixture's shared pointer
    // keeps the recorder readable after it stops being the backend.
    EXPECT_EQ(_audio->Posts().size(), 3u); // the recorder is no longer the backend
    EXPECT_EQ(_audio->Sounds()[0].Request.Clip, "Sounds/Splat1"); // its records outlive the gateway's names
}

// Instances name their event, clip and item without owning copies; the names must hold while
// other banks load and unload around them and after their own clone is destroyed elsewhere.
TEST_F(AudioTest, PlayingSoundsKeepTheirNamesWhileBanksComeAndGo) {
    // The event and item names are longer than the inline buffer of common std::string
    // implementations, so their text sits on the heap, where a name left pointing at a freed
    // string is more likely to show.
    AudioEventDefinition loop = Event("EngineLoopThatOutlastsItsBank", {"Sounds/Engine"});
    loop.Loop = true;
    AddBank("LongRunningEngineSounds", {loop});
    AddBank("Splats", {Event("Splat", {"Sounds/Splat1"})});
    ASSERT_TRUE(Audio::LoadTemplate("Audio/LongRunningEngineSounds", "Audio_-SFX_-Vehicles"));
    Audio::Post("EngineLoopThatOutlastsItsBank");
    // The engine bank is the only item loaded so far, so child 0 is its clone.
    Ref<Object> clone(Audio::Root()->Child(0));
    for (int group = 0; group < 20; ++group) {
        ASSERT_TRUE(Audio::LoadTemplate("Audio/Splats", "Hill" + std::to_string(group)));
    }
    // Unloads every second group, which leaves ten of the twenty and takes items out from between
    // others that stay.
    for (int group = 0; group < 20; group += 2) {
        ASSERT_TRUE(Audio::Unload("Hill" + std::to_string(group) + "_Splats"));
    }
    // Destroys the clone through the world and not through Audio::Unload. The item is then no
    // longer loaded, but its sound plays on, whereas an unload would have stopped it.
    _harness.GetWorld().Destroy(clone);
    _harness.RunFrames(1);
    EXPECT_FALSE(Audio::IsLoaded("Audio_-SFX_-Vehicles_LongRunningEngineSounds"));

    ASSERT_EQ(Audio::Instances().size(), 1u);
    // Refers into the gateway's own list, so it must not be used after the Stop below empties that
    // list.
    const AudioInstance& playing = Audio::Instances()[0];
    EXPECT_EQ(playing.Event, "EngineLoopThatOutlastsItsBank");
    EXPECT_EQ(playing.Clip, "Sounds/Engine");
    EXPECT_EQ(playing.Item, "Audio_-SFX_-Vehicles_LongRunningEngineSounds");
    // The table that defined this event is gone, yet the Stop still finds the instance by the
    // event name it carries.
    Audio::Post("EngineLoopThatOutlastsItsBank", AudioAction::Stop);
    EXPECT_TRUE(Audio::Instances().empty());
}

} // namespace
} // namespace engine::test
