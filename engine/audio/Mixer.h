#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/audio/WavFile.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

// One sound for the mixer to play.
struct MixerSound {
    std::shared_ptr<const WavFile> Clip;
    AudioBus Bus = AudioBus::SFX;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    // Set for positioned sounds: panned and attenuated from the listener.
    std::optional<Vector3> Position;
};

// Mixes playing sounds into interleaved stereo float frames at a fixed rate, resampling each
// clip by linear interpolation (its rate times its pitch). It knows nothing of a device, so
// tests render it into a buffer and a device thread pulls from it the same way.
//
// Positioned sounds are mixed as mono. Loudness by distance d from the listener: full within
// MinDistance, MinDistance / d beyond it, silent from MaxDistance on. Pan is the equal-power
// law on the cosine between the listener's right axis and the direction to the sound, so a
// sound straight ahead or on top of the listener is centred at -3 dB each side.
//
// Thread-safe: one mutex guards the channels. Mix holds it for one buffer, which is a few
// microseconds of arithmetic; the setters hold it for a field write.
class Mixer {
public:
    using ChannelId = std::uint64_t;

    static constexpr int OutputRate = 48000;
    static constexpr float MinDistance = 5;
    static constexpr float MaxDistance = 200;

    Mixer();

    // 0 when there is nothing to play (no clip, or an empty one).
    ChannelId Play(MixerSound sound);
    void Stop(ChannelId id);
    void SetPaused(ChannelId id, bool paused);
    // Volumes below 0 count as 0; a pitch of 0 or below holds the sound silent where it is.
    void SetVolume(ChannelId id, float volume);
    void SetPitch(ChannelId id, float pitch);
    void SetPosition(ChannelId id, const Vector3& position);
    void SetListener(const Vector3& position, const Quaternion& rotation);
    void SetBusVolume(AudioBus bus, float volume);

    // True once a one-shot has played to its end, and for ids the mixer does not hold.
    bool IsFinished(ChannelId id) const;
    int ChannelCount() const;

    // Overwrites `frames` stereo frames (2 * frames floats), each sample clamped to [-1, 1].
    void Mix(float* stereoOut, int frames);

    // The distance law and the pan law above, for the mix and for checks.
    static float DistanceGain(float distance);
    // {left, right} for pan -1 (full left) to 1 (full right).
    static std::array<float, 2> PanGains(float pan);

private:
    struct Channel {
        ChannelId Id = 0;
        MixerSound Sound;
        double Cursor = 0; // in clip frames
        bool Paused = false;
        bool Finished = false;
    };

    Channel* Find(ChannelId id);
    const Channel* Find(ChannelId id) const;
    std::array<float, 2> Gains(const Channel& channel) const;
    void MixChannel(Channel& channel, float* out, int frames) const;

    mutable std::mutex _mutex;
    std::vector<Channel> _channels;
    std::array<float, AudioBusCount> _busVolumes{1, 1};
    Vector3 _listenerPosition;
    Quaternion _listenerRotation;
    ChannelId _nextId = 1;
};

} // namespace engine
