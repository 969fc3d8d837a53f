#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Colour.h"

namespace engine {
class Material;
}

namespace squelbo {

// One look of the avalanche: the two colours its tint shader maps the rubble's shading onto.
struct AvalancheColour {
    engine::Colour Color = engine::Colour::White;
    engine::Colour Saturation = engine::Colour::White;

    // t is clamped to 0..1; both colours blend component by component.
    static AvalancheColour Lerp(const AvalancheColour& from, const AvalancheColour& to, float t);
    void UseOnMaterial(engine::Material& material) const;

    template <engine::FieldListOf<AvalancheColour> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Color);
        ENGINE_FIELD(fields, Saturation);
    }
};

} // namespace squelbo
