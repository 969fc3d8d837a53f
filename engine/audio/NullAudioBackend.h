#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but hands out distinct ids, so the gateway's bookkeeping runs as usual.
class NullAudioBackend final : public AudioBackend {
public:
    AudioInstanceId Play(const AudioPlayRequest& request) override;
    void Stop(AudioInstanceId /*id*/) override {}
    void Pause(AudioInstanceId /*id*/) override {}
    void Unpause(AudioInstanceId /*id*/) override {}
    void SetVolume(AudioInstanceId /*id*/, float /*volume*/) override {}
    void SetPitch(AudioInstanceId /*id*/, float /*pitch*/) override {}
    void SetPosition(AudioInstanceId /*id*/, const Vector3& /*position*/) override {}
    void SetListener(const Vector3& /*position*/, const Quaternion& /*rotation*/) override {}
    void SetBusVolume(AudioBus /*bus*/, float /*volume*/) override {}

private:
    AudioInstanceId _nextId = 1;
};

} // namespace engine
