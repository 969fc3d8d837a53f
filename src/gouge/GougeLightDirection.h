#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

#include <memory>

namespace squelbo {

// Feeds the scene's sun into the gouge material every frame, so grooves are lit as the sun
// stands: "_LightDir" is the way towards the light.
class GougeLightDirection final : public engine::Component {
public:
    // Without a light or a material there is nothing to do; one warning says so.
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<engine::Light> DirectionalLight;
    std::shared_ptr<engine::Material> GougeMaterial;

    template <engine::FieldListOf<GougeLightDirection> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, DirectionalLight, "directionalLight");
        ENGINE_FIELD_KEY(fields, GougeMaterial, "gougeMaterial");
    }
};

} // namespace squelbo
