#pragma once

#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteFrameList.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

// A frame-list animation that waits, built but stopped, until game code calls Play.
class UISpriteAnimation final : public engine::Component {
public:
    UISpriteAnimationObject Animation;
    std::string Prefix;

    template <engine::FieldListOf<UISpriteAnimation> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Animation);
        ENGINE_FIELD(fields, Prefix);
    }

    void OnStart() override;
    void OnFrame() override;

    // Plays the list from its start without rebuilding it.
    void Play();

    const UISpriteFrameList& Frames() const { return _frames; }

private:
    UISpriteFrameList _frames;
};

} // namespace squelbo
