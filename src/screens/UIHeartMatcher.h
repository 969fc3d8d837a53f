#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// Marks a heart slot with the match colour it shows; for content, no code reads it.
class UIHeartMatcher final : public engine::Component {
public:
    int ColourIndex = 0;

    template <engine::FieldListOf<UIHeartMatcher> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ColourIndex);
    }
};

} // namespace squelbo
