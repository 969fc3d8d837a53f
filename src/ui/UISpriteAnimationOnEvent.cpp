/*
 * Each widget callback picks one of the component's animations and passes it on to Play, which
 * makes it current and refills the one shared frame list that OnFrame then steps.
 */
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/core/Time.h"

namespace squelbo {

void UISpriteAnimationOnEvent::OnEnable() { PlayOnEnableAnim(); }

void UISpriteAnimationOnEvent::OnClick() { PlayIfItHasFrames(OnClickAnimation); }

void UISpriteAnimationOnEvent::OnPress(bool pressed) {
    PlayIfItHasFrames(pressed ? OnPressAnimation : OnReleaseAnimation);
}

void UISpriteAnimationOnEvent::OnFrame() {
    if (_current != nullptr) {
        _frames.Advance(engine::Time::UnscaledDeltaTime(), _current->FPS, _current->Repeat);
    }
}

void UISpriteAnimationOnEvent::PlayOnEnableAnim() { PlayIfItHasFrames(OnEnableAnimation); }

void UISpriteAnimationOnEvent::PlayOnReleaseAnim() { Play(OnReleaseAnimation); }

void UISpriteAnimationOnEvent::PlayIfItHasFrames(const UISpriteAnimationObject& animation) {
    if (!animation.Frames.empty()) {
        Play(animation);
    }
}

void UISpriteAnimationOnEvent::Play(const UISpriteAnimationObject& animation) {
    // Points at a member of this component, so the pointer lasts as long as the component and
    // IsPressedDown can tell a press by its address alone.
    _current = &animation;
    _frames.Rebuild(*this, true, Prefix, animation.Frames);
}

} // namespace squelbo
