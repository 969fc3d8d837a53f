/*
 * Moves through a frame list by explicit calls. Rewind and GotoFrame fill an empty list and clear
 * the stop; NextFrame does neither, so a finished list needs one of them first.
 */
#include "ui/UISpriteAnimationControlled.h"

#include <algorithm>
#include <limits>

namespace squelbo {

void UISpriteAnimationControlled::OnCreate() { Rewind(); }

void UISpriteAnimationControlled::RebuildWhenEmpty() {
    if (_frames.Empty()) {
        _frames.Rebuild(*this, true, Prefix, Animation.Frames);
    }
}

void UISpriteAnimationControlled::Rewind() {
    RebuildWhenEmpty();
    _frames.Index = 0;
    _frames.Stopped = false;
    _frames.Show(0);
}

bool UISpriteAnimationControlled::NextFrame() {
    if (_frames.Stopped || _frames.Empty()) {
        return false;
    }
    // With 3 frames, a step from index 2 reaches 3: a repeating list wraps to 0, another stops and
    // leaves the last picture up.
    if (++_frames.Index >= _frames.Count()) {
        if (!Animation.Repeat) {
            _frames.Stopped = true;
            return false;
        }
        _frames.Index = 0;
    }
    _frames.Show(_frames.Index);
    return true;
}

void UISpriteAnimationControlled::GotoFrame(int frame) {
    RebuildWhenEmpty();
    _frames.Stopped = false;
    // A negative frame would index before the list; the first frame is the nearest there is.
    const int last = std::max(_frames.Count() - 1, 0);
    _frames.Index = std::clamp(frame, 0, last);
    _frames.Show(_frames.Index);
}

// Relies on the clamp in GotoFrame, which brings the largest int down to the last index.
void UISpriteAnimationControlled::GoToLastFrame() { GotoFrame(std::numeric_limits<int>::max()); }

} // namespace squelbo
