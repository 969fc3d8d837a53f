/*
 * Blends two avalanche looks and writes a look into a material's two colour properties.
 */
#include "hill/AvalancheColour.h"

#include "engine/render/Material.h"

namespace squelbo {

AvalancheColour AvalancheColour::Lerp(const AvalancheColour& from, const AvalancheColour& to, float t) {
    return {engine::Colour::Lerp(from.Color, to.Color, t), engine::Colour::Lerp(from.Saturation, to.Saturation, t)};
}

void AvalancheColour::UseOnMaterial(engine::Material& material) const {
    // AvalancheVisuals looks for this same property name when it collects materials.
    material.SetColour("_Saturation", Saturation);
    material.SetColour("_Color", Color);
}

} // namespace squelbo
