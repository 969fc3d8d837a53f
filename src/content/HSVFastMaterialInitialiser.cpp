#include "content/HSVFastMaterialInitialiser.h"

#include "content/HSVColour.h"

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace squelbo {

void HSVFastMaterialInitialiser::OnStart() { InitialiseChildRenderers(GetObject()); }

// The values written follow from the material's own inputs, so writing the shared material
// (rather than making each renderer a copy) changes no other renderer's colour.
void HSVFastMaterialInitialiser::InitialiseChildRenderers(const engine::Object& root) {
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        const std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
        if (material == nullptr || !material->HasProperty("_HueShift") || !material->HasProperty("_VSW")) {
            continue;
        }
        HSVColour colour;
        colour.SetFromHSVMaterial(*material);
        colour.SetUpHSVFast(*material);
    }
}

} // namespace squelbo
