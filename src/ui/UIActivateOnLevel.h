#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// Keeps its object, with everything under it, only on one hill: enabled on any other hill (or
// with no current hill) it switches the whole tree off.
class UIActivateOnLevel final : public engine::Component {
public:
    int HillID = 0;

    template <engine::FieldListOf<UIActivateOnLevel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HillID);
    }

    void OnEnable() override;
};

} // namespace squelbo
