#pragma once

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace squelbo {

class AnimatedSprite;

// A station's padlock: a model with its clips and a face flip-book.
class FrontendWorldPadlock {
public:
    void Unlock();
    void SetLocked();
    void SetUnlocked();

    engine::Ref<engine::Animation> ModelAnimation;
    engine::Ref<AnimatedSprite> SpriteAnimation;

    template <engine::FieldListOf<FrontendWorldPadlock> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ModelAnimation);
        ENGINE_FIELD(fields, SpriteAnimation);
    }

private:
    // Shows the model (with its children) playing the clip, its face the flip-book.
    void Show(std::string_view clip, std::string_view flipBook);
};

} // namespace squelbo
