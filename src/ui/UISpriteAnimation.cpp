/*
 * Builds the frame list at start and advances it on the unscaled clock, so it ignores game time
 * scaling.
 */
#include "ui/UISpriteAnimation.h"

#include "engine/core/Time.h"

namespace squelbo {

void UISpriteAnimation::OnStart() {
    _frames.Rebuild(*this, true, Prefix, Animation.Frames);
    _frames.Stopped = true;
}

void UISpriteAnimation::OnFrame() {
    _frames.Advance(engine::Time::UnscaledDeltaTime(), Animation.FPS, Animation.Repeat);
}

// Resets only the list's state; no frame is shown in this call.
void UISpriteAnimation::Play() {
    _frames.Stopped = false;
    _frames.Delta = 0;
    _frames.Index = 0;
}

} // namespace squelbo
