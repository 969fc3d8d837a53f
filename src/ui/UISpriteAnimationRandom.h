#pragma once

#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteFrameList.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

// A frame-list animation that plays after a random wait, and, unless it repeats, waits a new
// random time after each play.
class UISpriteAnimationRandom final : public engine::Component {
public:
    UISpriteAnimationObject Animation;
    std::string Prefix;
    float MinRandomTime = 0;
    float MaxRandomTime = 0;

    template <engine::FieldListOf<UISpriteAnimationRandom> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Animation);
        ENGINE_FIELD(fields, Prefix);
        ENGINE_FIELD(fields, MinRandomTime);
        ENGINE_FIELD(fields, MaxRandomTime);
    }

    void OnEnable() override;
    void OnFrame() override;

    float TimeTillNextAnimation() const { return _wait; }
    const UISpriteFrameList& Frames() const { return _frames; }

private:
    void DrawWait();

    float _wait = 0;
    UISpriteFrameList _frames;
};

} // namespace squelbo
