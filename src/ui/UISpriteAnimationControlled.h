#pragma once

#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteFrameList.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

// A frame-list animation with no clock of its own: game code steps it, for counters and
// gauges whose picture follows a value. An empty list leaves the sprite as it is.
class UISpriteAnimationControlled final : public engine::Component {
public:
    UISpriteAnimationObject Animation;
    std::string Prefix;

    template <engine::FieldListOf<UISpriteAnimationControlled> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Animation);
        ENGINE_FIELD(fields, Prefix);
    }

    void OnCreate() override;

    // Back to the first frame, shown at once.
    void Rewind();
    // Shows the next frame; false once a non-repeating list has passed its last frame, while
    // stopped, or with no frames.
    bool NextFrame();
    // Shows the frame, the last one for any frame beyond it.
    void GotoFrame(int frame);
    void GoToLastFrame();

    int NumFrames() const { return static_cast<int>(Animation.Frames.size()); }
    int CurrentFrame() const { return _frames.Index; }
    bool Stopped() const { return _frames.Stopped; }
    const UISpriteFrameList& Frames() const { return _frames; }

private:
    void RebuildWhenEmpty();

    UISpriteFrameList _frames;
};

} // namespace squelbo
