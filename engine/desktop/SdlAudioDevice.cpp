#include "engine/desktop/SdlAudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/desktop/AlsaMessages.h"

#include <SDL.h>

#include <string>

namespace engine::desktop {
namespace {

// About 21 ms at 48 kHz: short enough for hits to feel immediate, long enough not to starve.
constexpr Uint16 BufferFrames = 1024;
constexpr int StereoChannels = 2;

// One line, with ALSA's last word when it had one: its own lines stay out of the console.
void NoSound(const std::string& why, const std::string& alsaSays) {
    LogInfo("No audio device: sound is off (" + why + (alsaSays.empty() ? "" : "; " + alsaSays) + ")");
}

} // namespace

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<Mixer> mixer) : _mixer(std::move(mixer)) {
    AlsaMessages alsa;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NoSound(SDL_GetError(), alsa.Last());
        return;
    }
    _subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::OutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = StereoChannels;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants, so the mixer's format holds.
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        NoSound(SDL_GetError(), alsa.Last());
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device); // waits for a running callback, so the mixer outlives it
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Install() {
    auto mixer = std::make_shared<Mixer>();
    MixerAudioBackend::Install(mixer);
    return std::make_unique<SdlAudioDevice>(std::move(mixer));
}

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    const int frames = bytes / static_cast<int>(StereoChannels * sizeof(float));
    static_cast<SdlAudioDevice*>(self)->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine::desktop
