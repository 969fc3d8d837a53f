#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Mixer;
}

namespace engine::desktop {

// The default SDL audio output (float stereo at the mixer's rate), its callback pulling every
// buffer from the mixer on SDL's audio thread. Without a device it logs one notice and stays
// closed: the mixer then simply goes unheard.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(std::shared_ptr<Mixer> mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Puts a mixer behind the audio gateway and opens the device for it. The gateway keeps
    // playing through the mixer when no device opens, so clip lengths and errors are the same
    // with or without sound. Keep the device alive until the engine has shut down.
    static std::unique_ptr<SdlAudioDevice> Install();

    bool IsOpen() const { return _device != 0; }
    Mixer& GetMixer() { return *_mixer; }

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    std::shared_ptr<Mixer> _mixer;
    std::uint32_t _device = 0;
    bool _subsystem = false;
};

} // namespace engine::desktop
