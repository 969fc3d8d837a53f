#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class ClipPlayer;

// The playback state of one clip on one animated object. "Posing" a clip is enabling it with
// speed 0 at a chosen time.
class AnimationState {
public:
    AnimationState(ClipPlayer& player, std::shared_ptr<const AnimationClip> clip, std::string name);

    const std::string& Name() const { return _name; }
    const AnimationClip& Clip() const { return *_clip; }
    const std::shared_ptr<const AnimationClip>& SharedClip() const { return _clip; }

    bool Enabled() const { return _enabled; }
    // Enabling makes this the most recently played state of its layer.
    void SetEnabled(bool enabled);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Time() const { return _time; }
    void SetTime(float time) { _time = time; }
    float NormalizedTime() const { return Length() > 0 ? _time / Length() : 0; }
    void SetNormalizedTime(float normalized) { _time = normalized * Length(); }
    // Kept for content that sets it; poses are never blended.
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }
    WrapMode GetWrapMode() const { return _wrap; }
    void SetWrapMode(WrapMode wrap) { _wrap = wrap; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    float Length() const { return _clip->Length(); }

    // The clip time the current time shows under the wrap mode.
    float SampleTime() const;

private:
    friend class ClipPlayer;
    ClipPlayer* _player;
    std::shared_ptr<const AnimationClip> _clip;
    std::string _name;
    float _time = 0;
    float _speed = 1;
    float _weight = 1;
    WrapMode _wrap;
    int _layer = 0;
    bool _enabled = false;
    bool _finishing = false; // a Once clip that passed its end this pass
    std::uint64_t _sequence = 0; // play order: later wins within a layer
    std::vector<int> _slots;     // per curve, resolved on first use; -1 unbound
    bool _resolved = false;
    float _sampleTime = 0; // taken as the pass advances the state
    float _posedTime = 0;  // the sample time last posed
    // Whether every curve holds one value throughout, so the time does not change the pose;
    // -1 until the first pose (curves may still be edited until then).
    signed char _constant = -1;
};

} // namespace engine
