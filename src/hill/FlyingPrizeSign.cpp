/*
 * Clones a marker onto the popup panel and, once Active has been called, moves it each frame to
 * where this object appears on the screen. Without a marker or a main camera the frame step does
 * nothing.
 */
#include "hill/FlyingPrizeSign.h"

#include "foundation/PhysicsLayers.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/WidgetCamera.h"

namespace squelbo {

void FlyingPrizeSign::OnCreate() {
    Uicam = WidgetLayerCamera();
    engine::World& world = engine::World::Current();
    engine::Object* panel = world.Find(PopupPanelName);
    if (FlyingPrize != nullptr && FlyingPrize->Root() != nullptr && panel != nullptr) {
        _newFlyingPrize = world.Clone(*FlyingPrize->Root(), panel);
    }
    _instance.Register(*this);
    if (_newFlyingPrize) {
        _newFlyingPrize->SetActive(true);
    }
    engine::LogInfo("Flying Prize init complete ");
}

void FlyingPrizeSign::OnDestroy() { _instance.Clear(*this); }

engine::WidgetCamera* FlyingPrizeSign::WidgetLayerCamera() {
    for (engine::WidgetCamera* camera : engine::WidgetCamera::Active()) {
        // The first active camera whose mask includes the widget layer wins, and null is returned
        // when none does.
        if ((camera->EventMask & static_cast<std::uint32_t>(PhysicsLayerMasks::Widget)) != 0) {
            return camera;
        }
    }
    return nullptr;
}

void FlyingPrizeSign::Active() {
    // The size is taken only here, so a resized screen counts from the next call.
    _width = static_cast<float>(engine::Screen::Width());
    _height = static_cast<float>(engine::Screen::Height());
    _isActive = true;
    if (!_newFlyingPrize) {
        return;
    }
    if (auto* effect = _newFlyingPrize->GetComponent<engine::ParticleEffect>()) {
        effect->Play();
    }
}

void FlyingPrizeSign::OnFrame() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!_isActive || !_newFlyingPrize || camera == nullptr || _width <= 0 || _height <= 0) {
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    // On a screen 1000 wide, x 250 gives 0.25, while x 2500 gives 2.5 and is held at 2. The share
    // itself serves as the local position on the panel.
    _newFlyingPrize->GetTransform().SetLocalPosition(
        {engine::Clamp(screen.x / _width, MinScreenShare, MaxScreenShare),
         engine::Clamp(screen.y / _height, MinScreenShare, MaxScreenShare), 0});
}

} // namespace squelbo
