#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// The audio backend of tests and headless runs: it records every post, template load and unload
// as the gateway reports them, and every sound it is asked to play with its current state.
class AudioRecorder final : public AudioBackend {
public:
    struct Post {
        int Frame = 0;
        std::string Event;
        AudioAction Action = AudioAction::Play;
        AudioParam Param;
        std::string ParentName; // "" without a parent (or when it was already gone)
        Ref<Object> Parent;
        bool Accepted = false;
    };
    struct TemplateLoad {
        int Frame = 0;
        std::string Path;
        std::string Group;
        std::string Item;
        bool Loaded = false;
    };
    struct Unload {
        int Frame = 0;
        std::string Item;
        bool Unloaded = false;
    };
    enum class SoundState { Playing, Paused, Stopped };
    struct Sound {
        AudioInstanceId Id = 0;
        int Frame = 0;
        AudioPlayRequest Request; // as started; its clip name is the recorder's own copy
        float Volume = 1;         // as now
        float Pitch = 1;
        std::optional<Vector3> Position;
        SoundState State = SoundState::Playing;
    };

    // Makes a recorder and makes it the gateway's backend.
    static std::shared_ptr<AudioRecorder> Install();

    // Same as Audio::SetAlive: while off, posts return false and are recorded as not accepted.
    void SetAlive(bool alive);
    // A clip length to report instead of the gateway's nominal one.
    void SetClipLength(std::string clip, float seconds);
    // Ends the sound as a mixer would when its clip runs out; the gateway sees it next update.
    void Finish(AudioInstanceId id);
    // Forgets every recording (sounds included); settings stay.
    void Clear();

    const std::vector<Post>& Posts() const { return _posts; }
    std::vector<Post> Posts(std::string_view event) const;
    std::optional<Post> Last() const;
    const std::vector<TemplateLoad>& Loads() const { return _loads; }
    const std::vector<Unload>& Unloads() const { return _unloads; }
    // Every sound started, in order.
    const std::vector<Sound>& Sounds() const { return _sounds; }
    std::vector<Sound> SoundsOf(std::string_view clip) const;
    const Sound* Find(AudioInstanceId id) const;
    // Clips of the sounds playing now (not paused, not stopped), in start order.
    std::vector<std::string> PlayingClips() const;
    float BusVolume(AudioBus bus) const;
    std::optional<Vector3> ListenerPosition() const { return _listener; }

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
    bool IsFinished(AudioInstanceId id) const override;
    void OnPost(const AudioPostInfo& post) override;
    void OnTemplateLoad(const std::string& path, const std::string& group, const std::string& item, bool loaded) override;
    void OnUnload(const std::string& item, bool unloaded) override;

private:
    Sound* FindMutable(AudioInstanceId id);

    std::vector<Post> _posts;
    std::vector<TemplateLoad> _loads;
    std::vector<Unload> _unloads;
    std::vector<Sound> _sounds;
    std::map<std::string, float, std::less<>> _lengths;
    // The clip names the recorded requests point at; never shrinks, so those outlive a reset
    // of the gateway and a Clear.
    std::set<std::string, std::less<>> _clipNames;
    std::vector<AudioInstanceId> _finished;
    float _busVolumes[AudioBusCount] = {1, 1};
    std::optional<Vector3> _listener;
    AudioInstanceId _nextId = 1;
};

} // namespace engine::test
