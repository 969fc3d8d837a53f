/*
 * Copies the directional light's reversed direction into the gouge material again each frame, and
 * skips the frame while either is missing.
 */
#include "gouge/GougeLightDirection.h"

#include "engine/core/Log.h"
#include "engine/math/Vector4.h"

namespace squelbo {

void GougeLightDirection::OnStart() {
    if (!DirectionalLight || !GougeMaterial) {
        engine::LogWarning("GougeLightDirection needs a directionalLight and a gougeMaterial; gouges keep their material's light");
    }
}

void GougeLightDirection::OnFrame() {
    const engine::Light* light = DirectionalLight.Get();
    if (light == nullptr || !GougeMaterial) {
        return;
    }
    const engine::Vector3 forward = light->Direction();
    // A light shining straight down, (0, -1, 0), gives (0, 1, 0, 0).
    GougeMaterial->SetVector("_LightDir", engine::Vector4(-forward.x, -forward.y, -forward.z, 0));
}

} // namespace squelbo
