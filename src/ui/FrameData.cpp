/*
 * Copies one flip-book tile into a material, with its scale only when the caller asks for that.
 */
#include "ui/FrameData.h"

#include "engine/render/Material.h"

namespace squelbo {

void FrameData::ApplyToMaterial(engine::Material& material) const {
    material.SetMainTexture(Texture);
    material.SetMainTextureOffset(Offset);
}

void FrameData::ApplyToMaterialWithScale(engine::Material& material) const {
    ApplyToMaterial(material);
    material.SetMainTextureScale(Scale);
}

} // namespace squelbo
