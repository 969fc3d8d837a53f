/*
 * Holds one clip's playback settings, tells the player when enabling or layer changes, and maps
 * running time to clip time.
 */
#include "engine/animation/AnimationState.h"

#include "engine/animation/ClipPlayer.h"

#include <cmath>

namespace engine {

// _wrap reads the member _clip, which is declared, and so initialised, before it; the clip must
// not be null.
AnimationState::AnimationState(ClipPlayer& player, std::shared_ptr<const AnimationClip> clip, std::string name)
    : _player(&player), _clip(std::move(clip)), _name(std::move(name)), _wrap(_clip->Wrap()) {}

void AnimationState::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    if (enabled) {
        // Drawn only on the change from off to on, so enabling an enabled state keeps its place.
        _sequence = _player->NextSequence();
    }
    _enabled = enabled;
    _player->StateChanged(enabled);
}

void AnimationState::SetLayer(int layer) {
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    _player->StateChanged(false);
}

float AnimationState::SampleTime() const {
    const float length = Length();
    if (length <= 0) {
        return 0;
    }
    switch (_wrap) {
    case WrapMode::Loop: {
        // fmod keeps the sign: at length 2, time -0.5 becomes 1.5.
        const float wrapped = std::fmod(_time, length);
        return wrapped < 0 ? wrapped + length : wrapped;
    }
    case WrapMode::PingPong: {
        float wrapped = std::fmod(_time, 2 * length);
        if (wrapped < 0) {
            wrapped += 2 * length;
        }
        // At length 2, time 3 plays backwards at 1.
        return wrapped <= length ? wrapped : 2 * length - wrapped;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return _time < 0 ? 0 : (_time > length ? length : _time);
}

} // namespace engine
