/*
 * Checks the path from a posted audio event to mixed samples: events live in a bank template,
 * Audio::Post starts them, the installed backend plays their clips on a Mixer, and the tests pull
 * frames out of that mixer by hand. Nothing plays in real time, so mixing frames moves the sound
 * forward while running harness frames lets the engine side catch up with finished channels and
 * moved objects. The fixture writes its clips to a temporary folder and loads the bank before each
 * test. Two of its clips are unreadable on purpose, so each test starts with two errors already
 * logged.
 */
#include "WavBytes.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/content/ContentStore.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::test {
namespace {

constexpr int ToneFrames = 4800; // 0.1 s

// The real gateway over a mixer, with events whose clips are WAV files on disk.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        _harness.GetEngine().AddSystem(std::make_shared<AudioSystem>());
        // Installed before the bank load below, so that load already decodes clips through this
        // backend and reports the bad ones.
        _backend = MixerAudioBackend::Install(_mixer);
        WriteFile(_dir / "tone.wav", Pcm16Wav(Constant(ToneFrames, 0.5f)));
        // Six bytes are too short for a RIFF header, so this clip opens but fails to decode. The
        // clip on gone.wav fails earlier, as that file is never written.
        WriteFile(_dir / "broken.wav", {'R', 'I', 'F', 'F', 0, 0});
        AddClip("Sounds/Tone", (_dir / "tone.wav").string());
        AddClip("Sounds/Broken", (_dir / "broken.wav").string());
        AddClip("Sounds/Gone", (_dir / "gone.wav").string());

        AudioEventDefinition spatial = Define("Roll", "Sounds/Tone");
        spatial.Spatial = true;
        AudioEventDefinition music = Define("Theme", "Sounds/Tone", AudioBus::Music);
        music.Loop = true;
        // The builder runs later, when the bank is loaded, so it captures the definitions by value
        // instead of referring to locals of this method.
        ContentStore::Instance().AddTemplate("Audio/Bank", [=](Object& root) {
            root.AddComponent<AudioEventTable>()->Events = {Define("Tone", "Sounds/Tone"), spatial, music,
                                                             Define("Broken", "Sounds/Broken"),
                                                             Define("Gone", "Sounds/Gone")};
        });
        // A fatal failure here skips the test body, while TearDown still removes the folder.
        ASSERT_TRUE(Audio::LoadTemplate("Audio/Bank", "Game"));
    }

    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Static, so that template builders without a captured fixture can call it too.
    static AudioEventDefinition Define(std::string name, std::string clip, AudioBus bus = AudioBus::SFX) {
        AudioEventDefinition definition;
        definition.Name = std::move(name);
        definition.Clips = {std::move(clip)};
        definition.Bus = bus;
        return definition;
    }

    static void AddClip(const std::string& path, const std::string& file) {
        ContentStore::Instance().AddItem(path, std::make_shared<AudioClip>(path, file));
    }

    // The loudest sample of each side over `frames` frames.
    std::pair<float, float> Peaks(int frames) {
        // Frames are interleaved, left then right, so the buffer holds two floats per frame.
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        // Mixing consumes the sound: each call continues where the last one ended, and tests must
        // count these frames against the clip's length.
        _mixer->Mix(out.data(), frames);
        float left = 0;
        float right = 0;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            left = std::max(left, std::abs(out[i]));
            right = std::max(right, std::abs(out[i + 1]));
        }
        return {left, right};
    }

    // Members are built in this order and destroyed in reverse, so the log capture exists before
    // the harness and outlives it.
    LogCapture _log;
    Harness _harness;
    std::filesystem::path _dir = TempAudioDir("mixer-backend");
    std::shared_ptr<Mixer> _mixer = std::make_shared<Mixer>();
    std::shared_ptr<MixerAudioBackend> _backend;
};

TEST_F(MixerAudioBackendTest, PostedEventsSoundThroughTheMixerUntilTheirClipRunsOut) {
    ASSERT_TRUE(Audio::Post("Tone"));
    ASSERT_EQ(Audio::Instances().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::Instances()[0].Length, 0.1f); // the clip's real length
    EXPECT_NEAR(Peaks(100).first, 0.5f, 1e-3f);

    // The bus volume reaches a sound that is already playing: 0.5 from the clip times 0.5 gives
    // 0.25.
    Audio::Post(Audio::AllSfx, AudioAction::SetVolume, 0.5f);
    EXPECT_NEAR(Peaks(100).second, 0.25f, 1e-3f);
    Audio::Post("Tone", AudioAction::Pause);
    EXPECT_EQ(Peaks(100).first, 0);
    Audio::Post("Tone", AudioAction::Unpause);
    // Two unpaused calls have used 200 of the 4800 frames, so a full clip length is more than
    // enough to drain the rest.
    Peaks(ToneFrames);
    _harness.RunFrames(1); // the gateway sees the channel has run dry
    EXPECT_TRUE(Audio::Instances().empty());
    EXPECT_EQ(_mixer->ChannelCount(), 0);
    EXPECT_EQ(_log.Count(LogLevel::Error), 2); // only the bank's unreadable clips, at its load
}

TEST_F(MixerAudioBackendTest, BusVolumesSetBeforeInstallingCarryOverAndLoopsKeepPlaying) {
    // Set while the first mixer is installed. The second one must start with the same bus level,
    // giving 0.5 * 0.2 = 0.1 below.
    Audio::Post(Audio::AllMusic, AudioAction::SetVolume, 0.2f);
    const auto mixer = std::make_shared<Mixer>();
    MixerAudioBackend::Install(mixer);
    // Peaks reads through this member, so it has to follow the newly installed mixer.
    _mixer = mixer;
    Audio::Post("Theme");
    // Three clip lengths would have silenced a one-shot, so any sound after this comes from
    // looping.
    Peaks(3 * ToneFrames);
    EXPECT_NEAR(Peaks(100).first, 0.1f, 1e-3f);
    _harness.RunFrames(10);
    EXPECT_EQ(Audio::Instances().size(), 1u);
}

TEST_F(MixerAudioBackendTest, PositionedEventsArePannedFromTheListener) {
    _harness.Build("Camera", [](Object& root) { root.AddComponent<AudioListener>(); });
    Ref<Object> ball = _harness.Build("Ball", [](Object& root) { root.GetTransform().SetPosition({-3, 0, 0}); });
    _harness.RunFrames(1);
    // At distance 3 the ball is still within Mixer::MinDistance, so the left side carries the
    // clip's full 0.5.
    Audio::Post("Roll", AudioAction::Play, {}, ball);
    auto [left, right] = Peaks(100);
    EXPECT_NEAR(left, 0.5f, 1e-3f);
    EXPECT_NEAR(right, 0, 1e-3f);

    ball->GetTransform().SetPosition({20, 0, 0});
    // The event is not posted again. This frame lets the moved ball's position reach the channel
    // that is already playing.
    _harness.RunFrames(1);
    std::tie(left, right) = Peaks(100);
    EXPECT_NEAR(left, 0, 1e-3f);
    EXPECT_NEAR(right, 0.5f * Mixer::MinDistance / 20, 1e-3f);
}

TEST_F(MixerAudioBackendTest, LoadingABankDecodesEveryClipItNamesBeforeAnyPlay) {
    WriteFile(_dir / "low.wav", Pcm16Wav(Constant(ToneFrames, 0.25f)));
    AddClip("Sounds/Low", (_dir / "low.wav").string());
    ContentStore::Instance().AddTemplate("Audio/Switched", [](Object& root) {
        AudioEventDefinition hum = Define("Hum", "Sounds/Tone");
        hum.Switches = {{"Low", {"Sounds/Low"}}};
        root.AddComponent<AudioEventTable>()->Events = {hum};
    });
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Switched", "Game"));
    const auto reinstalled = std::make_shared<Mixer>();
    MixerAudioBackend::Install(reinstalled); // a new backend takes over the loaded banks' clips
    _mixer = reinstalled;
    // With both files gone, the posts below can only sound from samples decoded earlier. Deleting
    // them before the install would no longer show that the new backend has the clips.
    std::filesystem::remove(_dir / "tone.wav");
    std::filesystem::remove(_dir / "low.wav");

    Audio::Post("Hum", AudioAction::SetSwitch, std::string("Low"));
    Audio::Post("Hum");
    EXPECT_NEAR(Peaks(100).first, 0.25f, 1e-3f);
    Audio::Post("Tone");
    // Hum is still playing its Low clip, so the two sounds add up: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(Peaks(100).first, 0.75f, 1e-3f);
    EXPECT_FALSE(_log.Contains(LogLevel::Error, "Sounds/Tone"));
    EXPECT_FALSE(_log.Contains(LogLevel::Error, "Sounds/Low"));
}

TEST_F(MixerAudioBackendTest, UnreadableClipsLogOnceWhenLoadedAndStaySilent) {
    EXPECT_EQ(_log.Count(LogLevel::Error), 2); // the bank's load found them
    for (int i = 0; i < 3; ++i) {
        // Posting succeeds because the event exists, even though its clip cannot sound. No
        // instance or channel is left behind, and the six posts add no errors to the two from the
        // load.
        EXPECT_TRUE(Audio::Post("Gone"));
        EXPECT_TRUE(Audio::Post("Broken"));
    }
    EXPECT_TRUE(Audio::Instances().empty());
    EXPECT_EQ(_mixer->ChannelCount(), 0);
    EXPECT_EQ(Peaks(100).first, 0);
    EXPECT_EQ(_log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Audio clip 'Sounds/Gone' cannot be played: cannot open"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Audio clip 'Sounds/Broken' cannot be played: not a RIFF"));
    EXPECT_FALSE(_backend->ClipLength("Sounds/Gone"));
    AudioPlayRequest unknown;
    unknown.Clip = "Sounds/NotInContent";
    // A clip path that the content store does not know yields channel id 0, the value for nothing
    // played.
    EXPECT_EQ(_backend->Play(unknown), 0u);
}

} // namespace
} // namespace engine::test
