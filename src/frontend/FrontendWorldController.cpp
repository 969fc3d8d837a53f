#include "frontend/FrontendWorldController.h"

#include "foundation/PhysicsLayers.h"
#include "input/SquelboInput.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace squelbo {

void FrontendWorldController::OnDestroy() { _instance.Clear(*this); }

void FrontendWorldController::OnFrame() { CheckButtonPresses(); }

void FrontendWorldController::Play() { StartGamePressed.Raise(); }

// The stand-in map has one place and no transitions.
void FrontendWorldController::SelectHillLeft() {}
void FrontendWorldController::SelectHillRight() {}
bool FrontendWorldController::IsTransitionAnimationPlaying() const { return false; }

// A panel on the stack covers the map, so the world takes no presses under it.
void FrontendWorldController::CheckButtonPresses() {
    if (const WidgetPanelManager* panels = WidgetPanelManager::Instance(); panels != nullptr && panels->TopPanel() != nullptr) {
        return;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector3 cursor = SquelboInput::CursorScreenPosition();
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(camera->ScreenPointToRay(cursor.x, cursor.y), MaxButtonDistance, PhysicsLayerMasks::Frontend);
    const bool overPlay = hit.has_value() && hit->Object->Name() == PlayButtonName;
    if (overPlay && SquelboInput::CursorButtonUp(0)) {
        Play();
    }
}

} // namespace squelbo
