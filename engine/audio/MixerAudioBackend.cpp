/*
 * Connects the gateway's play requests to a mixer. Clip names go through a cache of decoded files,
 * and the mixer's channel ids serve directly as instance ids, so the control calls just pass them
 * on. The mixer has its own lock but the clip cache has none, so calls that reach Clip must not
 * overlap.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Each failing branch sets a reason, with WavFile::Read filling in its own, and all of them meet
// at the single log line below.
std::shared_ptr<const WavFile> Decode(std::string_view clip) {
    const std::shared_ptr<AudioClip> item = ContentStore::Instance().Load<AudioClip>(clip);
    std::string reason;
    if (item == nullptr) {
        reason = "no such sound in the content";
    } else if (item->FilePath().empty()) {
        reason = "it has no file";
    } else if (std::optional<WavFile> wav = WavFile::Read(item->FilePath(), reason)) {
        return std::make_shared<const WavFile>(std::move(*wav));
    }
    LogError("Audio clip '" + std::string(clip) + "' cannot be played: " + reason);
    return nullptr;
}

} // namespace

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Mixer> mixer) : _mixer(std::move(mixer)) {}

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Install(std::shared_ptr<Mixer> mixer) {
    auto backend = std::make_shared<MixerAudioBackend>(std::move(mixer));
    Audio::SetBackend(backend);
    return backend;
}

AudioInstanceId MixerAudioBackend::Play(const AudioPlayRequest& request) {
    std::shared_ptr<const WavFile> clip = Clip(request.Clip);
    if (clip == nullptr) {
        // The same value the mixer returns for nothing to play, so callers see one failure id.
        return 0;
    }
    // The channel shares ownership of the decoded clip with the cache.
    return _mixer->Play({std::move(clip), request.Bus, request.Volume, request.Pitch, request.Loop, request.Position});
}

void MixerAudioBackend::Stop(AudioInstanceId id) { _mixer->Stop(id); }

void MixerAudioBackend::Pause(AudioInstanceId id) { _mixer->SetPaused(id, true); }

void MixerAudioBackend::Unpause(AudioInstanceId id) { _mixer->SetPaused(id, false); }

void MixerAudioBackend::SetVolume(AudioInstanceId id, float volume) { _mixer->SetVolume(id, volume); }

void MixerAudioBackend::SetPitch(AudioInstanceId id, float pitch) { _mixer->SetPitch(id, pitch); }

void MixerAudioBackend::SetPosition(AudioInstanceId id, const Vector3& position) { _mixer->SetPosition(id, position); }

void MixerAudioBackend::SetListener(const Vector3& position, const Quaternion& rotation) {
    _mixer->SetListener(position, rotation);
}

void MixerAudioBackend::SetBusVolume(AudioBus bus, float volume) { _mixer->SetBusVolume(bus, volume); }

std::optional<float> MixerAudioBackend::ClipLength(std::string_view clip) const {
    const std::shared_ptr<const WavFile> wav = Clip(clip);
    // An unreadable clip has no length, which differs from a length of zero.
    return wav != nullptr ? std::optional<float>(wav->Seconds()) : std::nullopt;
}

// The result is dropped on purpose: the call fills the cache, so a later Play need not read and
// decode the file.
void MixerAudioBackend::Preload(std::string_view clip) { Clip(clip); }

bool MixerAudioBackend::IsFinished(AudioInstanceId id) const { return _mixer->IsFinished(id); }

std::shared_ptr<const WavFile> MixerAudioBackend::Clip(std::string_view clip) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (const auto cached = _clips.find(clip); cached != _clips.end()) {
        return cached->second;
    }
    // A null result is stored too, so a bad clip is neither read nor logged again. Entries are not
    // evicted, so a file changed on disk keeps its old samples.
    return _clips.emplace(std::string(clip), Decode(clip)).first->second;
}

} // namespace engine
