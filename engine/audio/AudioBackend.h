#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioParam.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Object;

using AudioInstanceId = std::uint64_t;

// One sound to start: the clip's content path and how to play it. Volume and pitch already
// include the event's and the parent's factors; the bus volume is the backend's to apply.
// The clip name lives as long as the gateway; a backend that keeps requests past a reset of
// the gateway copies it.
struct AudioPlayRequest {
    std::string_view Clip;
    AudioBus Bus = AudioBus::SFX;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    // Set for spatial instances with a parent; kept up to date through SetPosition.
    std::optional<Vector3> Position;
};

// A post as the gateway saw it, for backends that record (tests, diagnostics). It refers to the
// poster's values, so it is only valid during OnPost: a recorder copies what it keeps.
struct AudioPostInfo {
    std::string_view Event;
    AudioAction Action = AudioAction::Play;
    const AudioParam& Param;
    Ref<Object> Parent;
    bool Accepted = false;
};

// What plays the sounds. The gateway decides what to play and keeps every instance's state;
// a backend only starts, changes and stops sounds, so a mixer can be swapped in without
// touching the event logic.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Id 0 means the clip could not be started; the gateway then forgets the instance.
    virtual AudioInstanceId Play(const AudioPlayRequest& request) = 0;
    virtual void Stop(AudioInstanceId id) = 0;
    virtual void Pause(AudioInstanceId id) = 0;
    virtual void Unpause(AudioInstanceId id) = 0;
    virtual void SetVolume(AudioInstanceId id, float volume) = 0;
    virtual void SetPitch(AudioInstanceId id, float pitch) = 0;
    virtual void SetPosition(AudioInstanceId id, const Vector3& position) = 0;
    virtual void SetListener(const Vector3& position, const Quaternion& rotation) = 0;
    virtual void SetBusVolume(AudioBus bus, float volume) = 0;

    // The clip's length in seconds when the backend knows it; the gateway assumes one second.
    virtual std::optional<float> ClipLength(std::string_view /*clip*/) const { return std::nullopt; }
    // Called for every clip of a template the gateway loads, so a backend that decodes clips can
    // do it then rather than at the first play.
    virtual void Preload(std::string_view /*clip*/) {}
    // True once a sound has ended on its own (a mixer channel that ran dry).
    virtual bool IsFinished(AudioInstanceId /*id*/) const { return false; }
    // Once a frame, after positions are updated.
    virtual void Update() {}

    // Notifications for recording backends; playing backends ignore them.
    virtual void OnPost(const AudioPostInfo& /*post*/) {}
    virtual void OnTemplateLoad(const std::string& /*path*/, const std::string& /*group*/, const std::string& /*item*/,
                                bool /*loaded*/) {}
    virtual void OnUnload(const std::string& /*item*/, bool /*unloaded*/) {}
};

} // namespace engine
