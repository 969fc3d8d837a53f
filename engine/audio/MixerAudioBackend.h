#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Plays the gateway's sounds on a mixer. A clip is its AudioClip content item's WAV file,
// decoded when a loaded template names it (or at first use) and kept; a clip that cannot be
// read logs one error and stays silent.
class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(std::shared_ptr<Mixer> mixer);

    // Makes a backend over the mixer and makes it the gateway's backend.
    static std::shared_ptr<MixerAudioBackend> Install(std::shared_ptr<Mixer> mixer);

    AudioInstanceId Play(const AudioPlayRequest& request) override;
    void Stop(AudioInstanceId id) override;
    void Pause(AudioInstanceId id) override;
    void Unpause(AudioInstanceId id) override;
    void SetVolume(AudioInstanceId id, float volume) override;
    void SetPitch(AudioInstanceId id, float pitch) override;
    void SetPosition(AudioInstanceId id, const Vector3& position) override;
    void SetListener(const Vector3& position, const Quaternion& rotation) override;
    void SetBusVolume(AudioBus bus, float volume) override;
    std::optional<float> ClipLength(std::string_view clip) const override;
    void Preload(std::string_view clip) override;
    bool IsFinished(AudioInstanceId id) const override;

private:
    // Null for clips that could not be read; the failure is remembered so it logs once.
    std::shared_ptr<const WavFile> Clip(std::string_view clip) const;

    std::shared_ptr<Mixer> _mixer;
    mutable std::map<std::string, std::shared_ptr<const WavFile>, std::less<>> _clips;
};

} // namespace engine
