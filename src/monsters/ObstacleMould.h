#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

class ObstacleDefinition;

// One monster on the hill: what it is, how big and which of its colours.
class ObstacleMould final : public engine::Component {
public:
    const ObstacleDefinition* Definition = nullptr;
    float Size = 0;
    int ColourIndex = 0;

    template <engine::FieldListOf<ObstacleMould> F>
    static void Describe(F&) {}
};

} // namespace squelbo
