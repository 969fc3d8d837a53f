#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace squelbo {

// Fills in the precomputed values of fast HSV materials set up in the content, so they show
// their colour from the first frame.
class HSVFastMaterialInitialiser final : public engine::Component {
public:
    void OnStart() override;

    // Every renderer on an active object at or below root whose material is a fast HSV one
    // gets the fast values for the hue, saturation and value already in that material.
    static void InitialiseChildRenderers(const engine::Object& root);
};

} // namespace squelbo
