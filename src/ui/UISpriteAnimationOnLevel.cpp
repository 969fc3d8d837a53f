/*
 * Enabling picks the current hill's entry and fills the frame list from it, and OnFrame then steps
 * that list at the entry's own rate.
 */
#include "ui/UISpriteAnimationOnLevel.h"

#include "ui/UILevelIndex.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <cstddef>

namespace squelbo {

void UISpriteAnimationOnLevel::OnEnable() {
    if (Animations.empty()) {
        return;
    }
    const auto index = UILevelIndex::ForCurrentHill(Animations.size(), GetObject(), "UISpriteAnimationOnLevel",
                                                    "_Animations");
    if (!index) {
        // Nothing of another hill's keeps playing.
        _current = -1;
        _frames.Stopped = true;
        return;
    }
    const UISpriteAnimationObject_Extended& animation = Animations[*index];
    // An entry without frames changes neither the index nor the list, so an animation already
    // playing goes on.
    if (animation.Frames.empty()) {
        return;
    }
    _current = static_cast<int>(*index);
    _frames.Rebuild(*this, true, animation.Prefix, animation.Frames);
}

void UISpriteAnimationOnLevel::OnFrame() {
    if (const UISpriteAnimationObject_Extended* current = CurrentAnimation()) {
        _frames.Advance(engine::Time::UnscaledDeltaTime(), current->FPS, current->Repeat);
    }
}

const UISpriteAnimationObject_Extended* UISpriteAnimationOnLevel::CurrentAnimation() const {
    // The list may have become shorter since the index was set; null then makes OnFrame skip the
    // step instead of reading past the end.
    if (_current < 0 || static_cast<std::size_t>(_current) >= Animations.size()) {
        return nullptr;
    }
    return &Animations[static_cast<std::size_t>(_current)];
}

} // namespace squelbo
