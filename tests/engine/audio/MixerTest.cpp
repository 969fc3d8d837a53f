/*
 * Drives a Mixer directly, without the engine around it: samples are encoded as a WAV in memory,
 * decoded, wrapped in a MixerSound and played, and the test then renders as many frames as it
 * needs and inspects them. Time passes only through rendering, so positions and lengths can be
 * checked to the exact frame. Play returns a channel id that later calls use to change, query or
 * stop the sound. Table-driven tests build a fresh mixer per row to keep rows independent, and the
 * last test mixes on a second thread while sounds change.
 */
#include "WavBytes.h"

#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace engine::test {
namespace {

constexpr float Tolerance = 1e-4f;
// About 0.7071 on each side, so the squares of the two gains add up to 1.
const float Centre = std::sqrt(0.5f); // equal-power gain of a centred sound

// Samples are interleaved when there are two channels, so four values make two stereo frames.
// Storing them as floats avoids 16-bit rounding, which keeps the tight tolerance usable.
std::shared_ptr<const WavFile> Clip(const std::vector<float>& samples, int channels = 1, int rate = Mixer::OutputRate) {
    std::string reason;
    std::optional<WavFile> wav = WavFile::Decode(FloatWav(samples, channels, rate), reason);
    EXPECT_TRUE(wav) << reason;
    return std::make_shared<const WavFile>(std::move(*wav));
}

// Everything but the clip keeps its default. With no position set the sound is not panned, so a
// mono clip reaches both sides at full level instead of at the centre gain.
MixerSound Sound(std::shared_ptr<const WavFile> clip) {
    MixerSound sound;
    sound.Clip = std::move(clip);
    return sound;
}

// Renders `frames` stereo frames from the mixer.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 99.0f); // stale values must be overwritten
    mixer.Mix(out.data(), frames);
    return out;
}

// Samples alternate left and right, so frame 3 sits at indices 6 and 7.
float Left(const std::vector<float>& out, int frame) { return out[2 * static_cast<std::size_t>(frame)]; }
float Right(const std::vector<float>& out, int frame) { return out[2 * static_cast<std::size_t>(frame) + 1]; }

// Frames from the first of `out` that carry any sound.
int SoundingFrames(const std::vector<float>& out) {
    int count = 0;
    // Counts sounding frames wherever they fall instead of stopping at the first silent one. A
    // frame counts once, even if both sides sound.
    for (std::size_t i = 0; i < out.size(); i += 2) {
        count += std::abs(out[i]) > 1e-6f || std::abs(out[i + 1]) > 1e-6f ? 1 : 0;
    }
    return count;
}

// Both bus volumes are set in each row, so a row can show that the other bus has no influence.
struct LevelCase {
    const char* Name;
    AudioBus Bus;
    float Volume;
    float SfxBus;
    float MusicBus;
    float Expected;
};

TEST(MixerTest, LevelIsClipTimesVolumeTimesItsOwnBus) {
    // The clip level is 0.5, so the "sfx bus" row expects 0.5 * 0.5 * 0.5 = 0.125 and ignores the
    // music bus at 0.1. Negative and NaN volumes must come out as silence, not as inverted or NaN
    // samples.
    const LevelCase cases[] = {
        {"as recorded", AudioBus::SFX, 1, 1, 1, 0.5f},
        {"half volume", AudioBus::SFX, 0.5f, 1, 1, 0.25f},
        {"sfx bus", AudioBus::SFX, 0.5f, 0.5f, 0.1f, 0.125f},
        {"music bus", AudioBus::Music, 1, 0, 0.25f, 0.125f},
        {"other bus muted", AudioBus::Music, 1, 0, 1, 0.5f},
        {"negative volume", AudioBus::SFX, -1, 1, 1, 0},
        {"NaN volume", AudioBus::SFX, std::nanf(""), 1, 1, 0},
    };
    for (const LevelCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Mixer mixer;
        mixer.SetBusVolume(AudioBus::SFX, test.SfxBus);
        mixer.SetBusVolume(AudioBus::Music, test.MusicBus);
        MixerSound sound = Sound(Clip(Constant(100, 0.5f)));
        sound.Bus = test.Bus;
        sound.Volume = test.Volume;
        // Silent rows must get a channel as well: a bad volume mutes a sound but does not refuse
        // it.
        ASSERT_NE(mixer.Play(sound), 0u);
        const std::vector<float> out = Render(mixer, 10);
        EXPECT_NEAR(Left(out, 5), test.Expected, Tolerance);
        EXPECT_NEAR(Right(out, 5), test.Expected, Tolerance);
    }
}

TEST(MixerTest, StereoClipsKeepTheirSidesAndTheSumIsClamped) {
    Mixer mixer;
    mixer.Play(Sound(Clip({0.5f, -0.25f, 0.5f, -0.25f}, 2)));
    // Renders the clip's two frames completely, so nothing of it is left to add to the loud sounds
    // below.
    std::vector<float> out = Render(mixer, 2);
    EXPECT_NEAR(Left(out, 1), 0.5f, Tolerance);
    EXPECT_NEAR(Right(out, 1), -0.25f, Tolerance);

    const std::shared_ptr<const WavFile> loud = Clip({0.8f, -0.8f, 0.8f, -0.8f}, 2);
    mixer.Play(Sound(loud));
    // Two copies sum to 1.6 and -1.6, which must be limited to 1 and -1.
    mixer.Play(Sound(loud));
    out = Render(mixer, 2);
    EXPECT_FLOAT_EQ(Left(out, 0), 1.0f);
    EXPECT_FLOAT_EQ(Right(out, 0), -1.0f);
}

// Left and Right are pan gains, which the test multiplies by the clip level of 0.5.
struct PanCase {
    const char* Name;
    Vector3 Position;
    Quaternion Listener;
    float Left;
    float Right;
};

TEST(MixerTest, PositionedSoundsPanFromTheListenersRightAxis) {
    const Quaternion facingEast = Quaternion::AngleAxis(90, Vector3::Up); // its right is -z
    // The matching position (1, 0, sqrt 3) has length 2, so its share along the right axis is 1 /
    // 2. That is the value passed to PanGains, which returns the left gain first and the right
    // gain second.
    const float side = Mixer::PanGains(0.5f)[1];
    // All positions are close enough that distance does not reduce the level. The "on the
    // listener" row has no direction to normalize and must still come out centred.
    const PanCase cases[] = {
        {"right", {2, 0, 0}, Quaternion::Identity, 0, 1},
        {"left", {-2, 0, 0}, Quaternion::Identity, 1, 0},
        {"ahead", {0, 0, 2}, Quaternion::Identity, Centre, Centre},
        {"behind", {0, 0, -2}, Quaternion::Identity, Centre, Centre},
        {"above", {0, 3, 0}, Quaternion::Identity, Centre, Centre},
        {"on the listener", {0, 0, 0}, Quaternion::Identity, Centre, Centre},
        {"ahead right, 60 degrees off", {1, 0, std::sqrt(3.0f)}, Quaternion::Identity, Mixer::PanGains(0.5f)[0], side},
        {"turned listener, sound at -z", {0, 0, -2}, facingEast, 0, 1},
        {"turned listener, sound at +x", {2, 0, 0}, facingEast, Centre, Centre},
    };
    for (const PanCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Mixer mixer;
        mixer.SetListener(Vector3::Zero, test.Listener);
        MixerSound sound = Sound(Clip(Constant(100, 0.5f)));
        sound.Position = test.Position;
        mixer.Play(sound);
        const std::vector<float> out = Render(mixer, 10);
        EXPECT_NEAR(Left(out, 3), 0.5f * test.Left, Tolerance);
        EXPECT_NEAR(Right(out, 3), 0.5f * test.Right, Tolerance);
    }
}

TEST(MixerTest, PositionedSoundsFadeWithDistanceAndFollowTheirSource) {
    // Up to MinDistance the gain is 1, beyond it MinDistance / distance, and from MaxDistance on
    // it is zero. The 0.5 at distance 10 implies a MinDistance of 5, which also gives 0.05 at 100.
    const std::pair<float, float> distances[] = {{0, 1},    {Mixer::MinDistance, 1},       {10, 0.5f},
                                                 {100, 0.05f}, {Mixer::MaxDistance, 0}, {1000, 0}};
    for (const auto& [distance, gain] : distances) {
        SCOPED_TRACE(distance);
        Mixer mixer;
        mixer.SetListener({0, 1, 0}, Quaternion::Identity);
        MixerSound sound = Sound(Clip(Constant(100, 0.5f)));
        // Placed at the listener's height and straight ahead, so distance is the only thing that
        // varies and both sides get the centre gain.
        sound.Position = Vector3(0, 1, distance);
        mixer.Play(sound);
        EXPECT_NEAR(Left(Render(mixer, 4), 2), 0.5f * Centre * gain, Tolerance);
    }

    Mixer mixer;
    MixerSound sound = Sound(Clip(Constant(1000, 0.5f)));
    sound.Position = Vector3(0, 0, 10);
    const Mixer::ChannelId id = mixer.Play(sound);
    // Moves the playing channel from 10 ahead to 20 on the left. The gain becomes 5 / 20 = 0.25,
    // all of it on the left side.
    mixer.SetPosition(id, {-20, 0, 0});
    const std::vector<float> out = Render(mixer, 4);
    EXPECT_NEAR(Left(out, 1), 0.5f * 0.25f, Tolerance);
    EXPECT_NEAR(Right(out, 1), 0, Tolerance);
}

TEST(MixerTest, PitchResamplesByLinearInterpolation) {
    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i) {
        // Sample i has the value i / 100, so an output value directly shows the clip position it
        // was read from.
        ramp[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100.0f;
    }
    Mixer mixer;
    MixerSound slow = Sound(Clip(ramp));
    slow.Pitch = 0.5f;
    const Mixer::ChannelId id = mixer.Play(slow);
    std::vector<float> out = Render(mixer, 4);
    EXPECT_NEAR(Left(out, 1), 0.005f, Tolerance); // halfway between the first two samples
    EXPECT_NEAR(Left(out, 3), 0.015f, Tolerance);
    // Four frames at half speed have moved the position to 2.0. The new pitch continues from
    // there, so the next frames read positions 2 and 6.
    mixer.SetPitch(id, 4);
    out = Render(mixer, 2);
    EXPECT_NEAR(Left(out, 0), 0.02f, Tolerance);
    EXPECT_NEAR(Left(out, 1), 0.06f, Tolerance);
}

// Frames is the expected length in output frames: 4800 clip samples, times OutputRate / ClipRate,
// divided by Pitch.
struct LengthCase {
    const char* Name;
    int ClipRate;
    float Pitch;
    int Frames;
};

TEST(MixerTest, PitchAndClipRateSetHowLongAOneShotLasts) {
    const LengthCase cases[] = {
        {"as recorded", Mixer::OutputRate, 1, 4800},
        {"pitch 2 halves it", Mixer::OutputRate, 2, 2400},
        {"pitch 0.5 doubles it", Mixer::OutputRate, 0.5f, 9600},
        {"half-rate clip", Mixer::OutputRate / 2, 1, 9600},
    };
    for (const LengthCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Mixer mixer;
        MixerSound sound = Sound(Clip(Constant(4800, 0.5f), 1, test.ClipRate));
        sound.Pitch = test.Pitch;
        const Mixer::ChannelId id = mixer.Play(sound);
        // Stops 10 frames short of the end, so the next render has to contain exactly those 10.
        // For the 9600-frame rows the final frame reads position 4799.5, past the last sample, and
        // must still sound.
        EXPECT_EQ(SoundingFrames(Render(mixer, test.Frames - 10)), test.Frames - 10);
        EXPECT_FALSE(mixer.IsFinished(id));
        EXPECT_EQ(SoundingFrames(Render(mixer, 100)), 10);
        EXPECT_TRUE(mixer.IsFinished(id));
        EXPECT_EQ(SoundingFrames(Render(mixer, 100)), 0);
    }
}

TEST(MixerTest, PauseHoldsThePlaceAndLoopsWrapAround) {
    Mixer mixer;
    const Mixer::ChannelId id = mixer.Play(Sound(Clip(Constant(100, 0.5f))));
    Render(mixer, 60);
    mixer.SetPaused(id, true);
    EXPECT_EQ(SoundingFrames(Render(mixer, 200)), 0);
    EXPECT_FALSE(mixer.IsFinished(id));
    mixer.SetPaused(id, false);
    // 60 of the 100 frames were heard before the pause, so 40 remain. This also plays the sound
    // out, leaving the loop below alone in the mix.
    EXPECT_EQ(SoundingFrames(Render(mixer, 200)), 40);

    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i) {
        // Starts at 1 / 200 instead of zero, so no sample is silent and SoundingFrames can count
        // all 250 frames.
        ramp[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) / 200.0f;
    }
    MixerSound loop = Sound(Clip(ramp));
    loop.Loop = true;
    const Mixer::ChannelId looping = mixer.Play(loop);
    const std::vector<float> out = Render(mixer, 250);
    EXPECT_NEAR(Left(out, 100), Left(out, 0), Tolerance);
    // Frame 230 is in the third pass over the 100 samples, at sample 30.
    EXPECT_NEAR(Left(out, 230), Left(out, 30), Tolerance);
    EXPECT_EQ(SoundingFrames(out), 250);
    EXPECT_FALSE(mixer.IsFinished(looping));
}

TEST(MixerTest, StopAndBadSoundsLeaveNothingPlaying) {
    Mixer mixer;
    // A sound without a clip is refused, and id 0 says so.
    EXPECT_EQ(mixer.Play(Sound(nullptr)), 0u);
    MixerSound frozen = Sound(Clip(Constant(100, 0.5f)));
    // Pitch 0 never advances the position. The channel must be silent instead of repeating one
    // sample, and once the pitch is 1 the whole clip is still there to play.
    frozen.Pitch = 0;
    const Mixer::ChannelId held = mixer.Play(frozen);
    EXPECT_EQ(SoundingFrames(Render(mixer, 200)), 0);
    EXPECT_FALSE(mixer.IsFinished(held)); // held, not ended
    mixer.SetPitch(held, 1);
    EXPECT_EQ(SoundingFrames(Render(mixer, 200)), 100);

    const Mixer::ChannelId id = mixer.Play(Sound(Clip(Constant(100, 0.5f))));
    mixer.Stop(id);
    EXPECT_TRUE(mixer.IsFinished(id));
    // An id that was never handed out counts as finished, so callers need not tell it from a
    // stopped one.
    EXPECT_TRUE(mixer.IsFinished(12345));
    EXPECT_EQ(SoundingFrames(Render(mixer, 10)), 0);
    // This sound has played out, but a channel is only given up when it is stopped, so the count
    // reaches zero after this call.
    mixer.Stop(held);
    EXPECT_EQ(mixer.ChannelCount(), 0);
}

TEST(MixerTest, MixesOnAnotherThreadWhileSoundsChange) {
    Mixer mixer;
    // One immutable clip is shared by all the sounds, as both threads only read its samples.
    const std::shared_ptr<const WavFile> clip = Clip(Sine(480, 440, 0.3f));
    std::atomic<bool> done = false;
    std::thread device([&] {
        std::vector<float> buffer(2 * 256);
        // Mixes without any pacing, so calls overlap with the changes below as often as possible.
        while (!done) {
            mixer.Mix(buffer.data(), 256);
        }
    });
    for (int i = 0; i < 500; ++i) {
        const Mixer::ChannelId id = mixer.Play(Sound(clip));
        mixer.SetVolume(id, 0.5f);
        mixer.SetPosition(id, {1, 0, 1});
        if (i % 2 == 0) {
            mixer.Stop(id);
        }
    }
    // Must be set before the join, which would otherwise wait forever. The join in turn keeps the
    // mixer and the flag alive for as long as the thread uses them.
    done = true;
    device.join();
    // Every second sound was stopped, leaving 250 of 500. The number does not depend on timing,
    // because channels that ran out on the other thread still count until they are stopped.
    EXPECT_EQ(mixer.ChannelCount(), 250);
}

} // namespace
} // namespace engine::test
