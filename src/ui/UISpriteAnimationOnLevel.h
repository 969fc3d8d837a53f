#pragma once

#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteFrameList.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <vector>

namespace squelbo {

// Plays, each time it is enabled, the current hill's animation from a list in hill-id order;
// each entry names its own sheet through its prefix.
class UISpriteAnimationOnLevel final : public engine::Component {
public:
    std::vector<UISpriteAnimationObject_Extended> Animations;

    template <engine::FieldListOf<UISpriteAnimationOnLevel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Animations);
    }

    void OnEnable() override;
    void OnFrame() override;

    // None before the first play and after an enable that found no entry.
    const UISpriteAnimationObject_Extended* CurrentAnimation() const;
    const UISpriteFrameList& Frames() const { return _frames; }

private:
    // An index rather than a pointer, so content that refills the list cannot leave it dangling.
    int _current = -1;
    UISpriteFrameList _frames;
};

} // namespace squelbo
