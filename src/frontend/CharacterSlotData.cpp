#include "frontend/CharacterSlotData.h"

#include "data/CastData.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace squelbo {

// The figures share their template's material, so each dresses its own copy.
CharacterSlotData::CharacterSlotData(engine::Renderer& renderer, const CastData& cast, std::shared_ptr<engine::Texture> icon)
    : Renderer(&renderer), Cast(&cast) {
    const std::shared_ptr<engine::Material> material = renderer.Material();
    material->SetMainTexture(std::move(icon));
    HSVColour colour = cast.Colour();
    colour.UseOnHSVFastMaterial(*material);
}

} // namespace squelbo
