/*
 * Enabling stops the frame list and draws a wait, which OnFrame counts down before it starts and
 * steps the list.
 */
#include "ui/UISpriteAnimationRandom.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace squelbo {

void UISpriteAnimationRandom::OnEnable() {
    _frames.Stopped = true;
    _frames.Delta = 0;
    _frames.Index = 0;
    DrawWait();
}

void UISpriteAnimationRandom::OnFrame() {
    const float delta = engine::Time::UnscaledDeltaTime();
    if (_frames.Stopped) {
        _wait -= delta;
        // Without a sprite or atlas Rebuild leaves Stopped set, so the start is tried again on the
        // next frame.
        if (_wait <= 0) {
            // The play's first interval counts from the next frame.
            _frames.Rebuild(*this, true, Prefix, Animation.Frames);
        }
        return;
    }
    // A repeating list returns Wrapped instead of Ended, so it draws no further wait.
    if (_frames.Advance(delta, Animation.FPS, Animation.Repeat) == UISpriteFrameList::Step::Ended) {
        DrawWait();
    }
}

void UISpriteAnimationRandom::DrawWait() { _wait = engine::Random::FloatRange(MinRandomTime, MaxRandomTime); }

} // namespace squelbo
