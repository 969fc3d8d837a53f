#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

class GougeSectionCollider;

// One groove drawn on the hill. So far it has no capsules, so the ball has nothing to enter
// when it starts.
class Gouge final : public engine::Component {
public:
    GougeSectionCollider* GetFirstCollider() const { return nullptr; }

    template <engine::FieldListOf<Gouge> F>
    static void Describe(F&) {}
};

} // namespace squelbo
