/*
 * Stands in for a mixer without making a sound: calls on the backend interface become records or
 * state changes that tests read back. Play appends a Sound and hands out its id; later calls look
 * the sound up by that id and edit it in place, so the list shows each sound as it is now. Posts,
 * template loads and unloads go to lists of their own, stamped with the frame count. No sound runs
 * out by itself: a test calls Finish, and IsFinished then answers true for that id.
 */
#include "engine/test/AudioRecorder.h"

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::test {

std::shared_ptr<AudioRecorder> AudioRecorder::Install() {
    auto recorder = std::make_shared<AudioRecorder>();
    Audio::SetBackend(recorder);
    return recorder;
}

void AudioRecorder::SetAlive(bool alive) { Audio::SetAlive(alive); }

void AudioRecorder::SetClipLength(std::string clip, float seconds) { _lengths[std::move(clip)] = seconds; }

// Only notes the id. The sound's State is left alone, so PlayingClips goes on listing a playing
// sound until a Stop or Pause arrives for it.
void AudioRecorder::Finish(AudioInstanceId id) { _finished.push_back(id); }

// Keeps the clip names, clip lengths, bus volumes, listener and _nextId. Since ids go on counting,
// an id from before the call can't match a later sound; a Stop or SetVolume for it finds nothing
// and does nothing.
void AudioRecorder::Clear() {
    _posts.clear();
    _loads.clear();
    _unloads.clear();
    _sounds.clear();
    _finished.clear();
}

// Matches the whole event name and returns copies in the order posted, so the result stays valid
// after Clear; it is empty when nothing matches.
std::vector<AudioRecorder::Post> AudioRecorder::Posts(std::string_view event) const {
    std::vector<Post> matching;
    std::copy_if(_posts.begin(), _posts.end(), std::back_inserter(matching),
                 [event](const Post& post) { return post.Event == event; });
    return matching;
}

std::optional<AudioRecorder::Post> AudioRecorder::Last() const {
    if (_posts.empty()) {
        return std::nullopt;
    }
    return _posts.back();
}

std::vector<AudioRecorder::Sound> AudioRecorder::SoundsOf(std::string_view clip) const {
    std::vector<Sound> matching;
    std::copy_if(_sounds.begin(), _sounds.end(), std::back_inserter(matching),
                 [clip](const Sound& sound) { return sound.Request.Clip == clip; });
    return matching;
}

// The pointer leads into _sounds: a later Play may move the elements as the vector grows, and
// Clear destroys them. Look the sound up again rather than keep the pointer.
const AudioRecorder::Sound* AudioRecorder::Find(AudioInstanceId id) const {
    const auto found = std::find_if(_sounds.begin(), _sounds.end(), [id](const Sound& sound) { return sound.Id == id; });
    return found == _sounds.end() ? nullptr : &*found;
}

// Lets one search serve both forms. The cast is legal because this method is not const, so the
// sounds it reaches are not const either.
AudioRecorder::Sound* AudioRecorder::FindMutable(AudioInstanceId id) { return const_cast<Sound*>(Find(id)); }

std::vector<std::string> AudioRecorder::PlayingClips() const {
    std::vector<std::string> clips;
    for (const Sound& sound : _sounds) {
        if (sound.State == SoundState::Playing) {
            clips.emplace_back(sound.Request.Clip);
        }
    }
    return clips;
}

float AudioRecorder::BusVolume(AudioBus bus) const { return _busVolumes[static_cast<int>(bus)]; }

AudioInstanceId AudioRecorder::Play(const AudioPlayRequest& request) {
    Sound sound;
    // Ids start at 1 and go up by one, so the first two sounds get 1 and 2, and 0 stays the value
    // of a Sound that was never started.
    sound.Id = _nextId++;
    sound.Frame = Time::FrameCount();
    sound.Request = request;
    // Points the stored request at the recorder's own text, as the caller's may not last. For a
    // repeated name emplace returns the entry already there, and a set never moves its elements,
    // so earlier requests stay valid as names are added.
    sound.Request.Clip = *_clipNames.emplace(request.Clip).first;
    sound.Volume = request.Volume;
    sound.Pitch = request.Pitch;
    sound.Position = request.Position;
    _sounds.push_back(std::move(sound));
    return _sounds.back().Id;
}

// Works from every state and is final: Pause acts only on a playing sound and Unpause only on a
// paused one, so neither revives a stopped one. An unknown id is ignored.
void AudioRecorder::Stop(AudioInstanceId id) {
    if (Sound* sound = FindMutable(id)) {
        sound->State = SoundState::Stopped;
    }
}

void AudioRecorder::Pause(AudioInstanceId id) {
    if (Sound* sound = FindMutable(id); sound != nullptr && sound->State == SoundState::Playing) {
        sound->State = SoundState::Paused;
    }
}

void AudioRecorder::Unpause(AudioInstanceId id) {
    if (Sound* sound = FindMutable(id); sound != nullptr && sound->State == SoundState::Paused) {
        sound->State = SoundState::Playing;
    }
}

void AudioRecorder::SetVolume(AudioInstanceId id, float volume) {
    if (Sound* sound = FindMutable(id)) {
        sound->Volume = volume;
    }
}

void AudioRecorder::SetPitch(AudioInstanceId id, float pitch) {
    if (Sound* sound = FindMutable(id)) {
        sound->Pitch = pitch;
    }
}

void AudioRecorder::SetPosition(AudioInstanceId id, const Vector3& position) {
    if (Sound* sound = FindMutable(id)) {
        sound->Position = position;
    }
}

void AudioRecorder::SetListener(const Vector3& position, const Quaternion& /*rotation*/) { _listener = position; }

void AudioRecorder::SetBusVolume(AudioBus bus, float volume) { _busVolumes[static_cast<int>(bus)] = volume; }

std::optional<float> AudioRecorder::ClipLength(std::string_view clip) const {
    const auto found = _lengths.find(clip);
    return found == _lengths.end() ? std::nullopt : std::optional<float>(found->second);
}

// True only for ids given to Finish; a sound ended by Stop does not count as finished.
bool AudioRecorder::IsFinished(AudioInstanceId id) const {
    return std::find(_finished.begin(), _finished.end(), id) != _finished.end();
}

void AudioRecorder::OnPost(const AudioPostInfo& post) {
    const Object* parent = post.Parent.Get();
    // The parent's name is copied now, so a test can still read it after the object is destroyed.
    _posts.push_back({Time::FrameCount(), std::string(post.Event), post.Action, post.Param, parent != nullptr ? parent->Name() : "",
                      post.Parent, post.Accepted});
}

void AudioRecorder::OnTemplateLoad(const std::string& path, const std::string& group, const std::string& item,
                                   bool loaded) {
    _loads.push_back({Time::FrameCount(), path, group, item, loaded});
}

void AudioRecorder::OnUnload(const std::string& item, bool unloaded) {
    _unloads.push_back({Time::FrameCount(), item, unloaded});
}

} // namespace engine::test
