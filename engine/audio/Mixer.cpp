/*
 * Keeps a list of playing channels and adds them together into a stereo buffer on request. Callers
 * change channels through ids, while Mix moves each channel's cursor and marks one-shots that
 * reach their end. A finished channel stays in the list, skipped by the mix, until Stop erases it.
 * Public methods that touch the channels, listener or bus volumes take the mutex; the private
 * helpers expect it to be held already.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Room for a busy hill's sounds at once, so starting one does not grow the channel list.
constexpr std::size_t ChannelRoom = 64;

// NaN and negative levels from content or posts become silence rather than noise.
float Level(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

} // namespace

Mixer::Mixer() { _channels.reserve(ChannelRoom); }

Mixer::ChannelId Mixer::Play(MixerSound sound) {
    if (sound.Clip == nullptr || sound.Clip->Frames() == 0) {
        return 0;
    }
    // The clip check above needs no lock, since it reads only the caller's sound.
    const std::lock_guard lock(_mutex);
    Channel channel;
    // Ids start at 1, so the 0 returned for nothing to play cannot match a channel.
    channel.Id = _nextId++;
    channel.Sound = std::move(sound);
    _channels.push_back(std::move(channel));
    return _channels.back().Id;
}

void Mixer::Stop(ChannelId id) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_channels, [id](const Channel& channel) { return channel.Id == id; });
}

void Mixer::SetPaused(ChannelId id, bool paused) {
    const std::lock_guard lock(_mutex);
    // An id that is no longer held is ignored here and in the other setters, so a late call for a
    // stopped sound does no harm.
    if (Channel* channel = Find(id)) {
        channel->Paused = paused;
    }
}

void Mixer::SetVolume(ChannelId id, float volume) {
    const std::lock_guard lock(_mutex);
    if (Channel* channel = Find(id)) {
        channel->Sound.Volume = volume;
    }
}

void Mixer::SetPitch(ChannelId id, float pitch) {
    const std::lock_guard lock(_mutex);
    if (Channel* channel = Find(id)) {
        channel->Sound.Pitch = pitch;
    }
}

void Mixer::SetPosition(ChannelId id, const Vector3& position) {
    const std::lock_guard lock(_mutex);
    if (Channel* channel = Find(id)) {
        // Giving a position to a sound that had none also turns it into a positioned one, mixed as
        // mono from the next buffer on.
        channel->Sound.Position = position;
    }
}

void Mixer::SetListener(const Vector3& position, const Quaternion& rotation) {
    const std::lock_guard lock(_mutex);
    _listenerPosition = position;
    // A unit rotation keeps the rotated right axis at length 1, which the pan cosine in Gains
    // relies on.
    _listenerRotation = rotation.Normalized();
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
    const std::lock_guard lock(_mutex);
    // Stored as given; Gains cleans up bad levels when it reads them.
    _busVolumes[static_cast<int>(bus)] = volume;
}

bool Mixer::IsFinished(ChannelId id) const {
    const std::lock_guard lock(_mutex);
    const Channel* channel = Find(id);
    return channel == nullptr || channel->Finished;
}

int Mixer::ChannelCount() const {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_channels.size());
}

void Mixer::Mix(float* stereoOut, int frames) {
    if (stereoOut == nullptr || frames <= 0) {
        return;
    }
    // MixChannel adds to the buffer, so it has to start at silence.
    std::fill(stereoOut, stereoOut + 2 * static_cast<std::size_t>(frames), 0.0f);
    {
        const std::lock_guard lock(_mutex);
        for (Channel& channel : _channels) {
            MixChannel(channel, stereoOut, frames);
        }
    }
    // Clamping waits until all channels are summed, so loud and opposite samples can cancel first.
    // It touches only the caller's buffer and runs outside the lock.
    std::for_each(stereoOut, stereoOut + 2 * static_cast<std::size_t>(frames),
                  [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}

float Mixer::DistanceGain(float distance) {
    if (distance <= MinDistance) {
        return 1;
    }
    // With the limits 5 and 200, a distance of 20 gives 0.25. Just short of 200 the gain is still
    // about 0.025, then it drops to 0.
    return distance >= MaxDistance ? 0 : MinDistance / distance;
}

std::array<float, 2> Mixer::PanGains(float pan) {
    // Maps pan -1..1 to an angle of 0..pi/2. Pan 0 gives pi/4 and about 0.707 on each side; the
    // squares of the two gains sum to 1 at every pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return {std::cos(angle), std::sin(angle)};
}

Mixer::Channel* Mixer::Find(ChannelId id) {
    return const_cast<Channel*>(static_cast<const Mixer*>(this)->Find(id));
}

// Call with _mutex held; it is not recursive, so this must not lock again. The pointer lasts only
// until the channel list changes.
const Mixer::Channel* Mixer::Find(ChannelId id) const {
    const auto found = std::find_if(_channels.begin(), _channels.end(), [id](const Channel& c) { return c.Id == id; });
    return found == _channels.end() ? nullptr : &*found;
}

std::array<float, 2> Mixer::Gains(const Channel& channel) const {
    const float level = Level(channel.Sound.Volume) * Level(_busVolumes[static_cast<int>(channel.Sound.Bus)]);
    if (!channel.Sound.Position) {
        // Sounds without a position skip the pan law, so they play at full level on both sides
        // rather than 0.707.
        return {level, level};
    }
    const Vector3 offset = *channel.Sound.Position - _listenerPosition;
    const float distance = offset.Length();
    const Vector3 right = _listenerRotation * Vector3::Right;
    // Normalized() is zero on top of the listener, which centres the sound.
    const std::array<float, 2> pan = PanGains(Vector3::Dot(offset.Normalized(), right));
    // Volume 0.5 on a bus at 0.8 gives level 0.4; straight ahead at distance 20 that becomes 0.1,
    // then about 0.071 per side.
    const float gain = level * DistanceGain(distance);
    return {gain * pan[0], gain * pan[1]};
}

void Mixer::MixChannel(Channel& channel, float* out, int frames) const {
    const float pitch = channel.Sound.Pitch;
    // Returning early leaves the cursor where it is, so the sound resumes from the same spot. A
    // channel held by its pitch does not count as finished.
    if (channel.Paused || channel.Finished || !std::isfinite(pitch) || pitch <= 0) {
        return;
    }
    const WavFile& clip = *channel.Sound.Clip;
    const int length = clip.Frames();
    const bool loop = channel.Sound.Loop;
    const bool mono = channel.Sound.Position.has_value();
    // Clip frames to advance per output frame: a 44100 Hz clip at pitch 1 moves 0.91875.
    const double step = static_cast<double>(pitch) * clip.SampleRate() / OutputRate;
    const auto [left, right] = Gains(channel);
    double cursor = channel.Cursor;
    for (int i = 0; i < frames; ++i) {
        if (cursor >= length) {
            if (!loop) {
                break;
            }
            // The remainder keeps the fraction, and copes with steps longer than the clip: length
            // 100 and cursor 250 continue at 50.
            cursor = std::fmod(cursor, length);
        }
        const int at = static_cast<int>(cursor);
        // Past the last frame a loop reads on from the start; a one-shot holds its last frame.
        const int next = at + 1 < length ? at + 1 : (loop ? 0 : at);
        const auto t = static_cast<float>(cursor - at);
        // Cursor 2.25 reads frame 2 plus a quarter of the way to frame 3.
        float l = clip.Sample(at, 0) + (clip.Sample(next, 0) - clip.Sample(at, 0)) * t;
        float r = clip.Sample(at, 1) + (clip.Sample(next, 1) - clip.Sample(at, 1)) * t;
        if (mono) {
            l = r = (l + r) * 0.5f;
        }
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        cursor += step;
    }
    // Kept for the next buffer, so playback joins up without a gap or repeat.
    channel.Cursor = cursor;
    channel.Finished = !loop && cursor >= length;
}

} // namespace engine
