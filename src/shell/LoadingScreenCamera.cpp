/*
 * Hands its own object to MetaGameController and turns the camera off, so it draws nothing until
 * something enables it.
 */
#include "shell/LoadingScreenCamera.h"

#include "shell/MetaGameController.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace squelbo {

void LoadingScreenCamera::OnCreate() {
    MetaGameController::SetLoadingScreenCamera(&GetObject());
    if (engine::Camera* camera = GetObject().GetComponent<engine::Camera>()) {
        camera->SetEnabled(false);
    }
}

} // namespace squelbo
