#include "engine/audio/WavBytes.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/desktop/SdlAudioDevice.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine::test {
namespace {

// SDL reads the driver from the environment when the audio subsystem starts.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioDeviceTest, OpensSdlsSilentDriverAndInstallsTheMixer) {
    const ScopedAudioDriver driver("dummy");
    LogCapture log;
    Harness harness;
    const std::unique_ptr<desktop::SdlAudioDevice> device = desktop::SdlAudioDevice::Install();
    EXPECT_TRUE(device->IsOpen());
    EXPECT_NE(dynamic_cast<MixerAudioBackend*>(&Audio::Backend()), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "No audio device"));

    // The device thread pulls the mixer along in real time: a 10 ms one-shot soon runs out.
    std::string reason;
    MixerSound sound;
    sound.Clip = std::make_shared<const WavFile>(*WavFile::Decode(Pcm16Wav(Constant(480, 0)), reason));
    const Mixer::ChannelId id = device->GetMixer().Play(sound);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!device->GetMixer().IsFinished(id) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(device->GetMixer().IsFinished(id));
    log.ExpectNoErrors();
}

TEST(SdlAudioDeviceTest, WithoutADeviceSaysSoOnceAndRunsSilent) {
    const ScopedAudioDriver driver("no-such-driver");
    LogCapture log;
    const auto mixer = std::make_shared<Mixer>();
    {
        const desktop::SdlAudioDevice device(mixer);
        EXPECT_FALSE(device.IsOpen());
    }
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No audio device: sound is off"));
    log.ExpectNoErrors();
}

// ALSA prints its errors to stderr unless given a hook of its own; without a sound card (the
// machine this runs on, unless the device opens) they are the one notice's last words instead.
TEST(SdlAudioDeviceTest, AlsaWithoutASoundCardSaysSoInTheOneNotice) {
    const ScopedAudioDriver driver("alsa");
    LogCapture log;
    const auto mixer = std::make_shared<Mixer>();
    ::testing::internal::CaptureStderr();
    bool opened = false;
    {
        const desktop::SdlAudioDevice device(mixer);
        opened = device.IsOpen();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (opened) {
        GTEST_SKIP() << "this machine has a sound card";
    }
    EXPECT_THAT(printed, ::testing::Not(::testing::HasSubstr("ALSA lib")));
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No audio device: sound is off (ALSA: "));
    log.ExpectNoErrors();
}

} // namespace
} // namespace engine::test
