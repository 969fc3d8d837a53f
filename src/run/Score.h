#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// A score kept on an object for content that wants one; nothing reads it yet.
class Score final : public engine::Component {
public:
    float Value = 0;

    template <engine::FieldListOf<Score> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, Value, "_score");
    }
};

} // namespace squelbo
