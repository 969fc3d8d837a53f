/*
 * Keeps an object on the ball and shows its renderers from a zoom event until its animation stops.
 * The renderers are collected once at creation, so ones added later are not switched.
 */
#include "ball/ZoomEffect.h"

#include "ball/Tumbix.h"
#include "ball/ZoomLevel.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace squelbo {

void ZoomEffect::OnCreate() {
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        _renderers.emplace_back(renderer);
    }
    _zoomChanged = ZoomLevel::NewZoomLevelEvent.SubscribeScoped([this](int level, bool /*zoomOut*/) { OnZoomLevelChanged(level); });
}

void ZoomEffect::OnDestroy() { _zoomChanged.Disconnect(); }

void ZoomEffect::OnFrame() {
    if (const Tumbix* ball = Tumbix::Instance()) {
        GetTransform().SetPosition(ball->GetTransform().Position());
    }
    engine::Animation* animation = GetComponent<engine::Animation>();
    // Checked on every frame: without an animation, or with one not yet playing, renderers that a
    // zoom change has just enabled are hidden again here.
    if (animation == nullptr || !animation->IsPlaying()) {
        SetRenderersEnabled(false);
    }
}

void ZoomEffect::OnZoomLevelChanged(int level) {
    SetRenderersEnabled(true);
    DoEffect(level);
}

void ZoomEffect::SetRenderersEnabled(bool enabled) {
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        // An empty reference is skipped.
        if (renderer) {
            renderer->SetEnabled(enabled);
        }
    }
}

} // namespace squelbo
