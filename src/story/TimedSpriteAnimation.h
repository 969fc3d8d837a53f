#pragma once

#include "engine/content/FieldList.h"

#include <string>

namespace squelbo {

// One timed flip-book cue on a sequence's clock.
struct TimedSpriteAnimation {
    float Time = 0;
    std::string Anim;
    // Also play the model clips of the same name.
    bool PlayMatchingEngineAnimations = false;

    template <engine::FieldListOf<TimedSpriteAnimation> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Time);
        ENGINE_FIELD(fields, Anim);
        ENGINE_FIELD(fields, PlayMatchingEngineAnimations);
    }
};

} // namespace squelbo
