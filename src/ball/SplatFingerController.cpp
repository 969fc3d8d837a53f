/*
 * Pops the splat under each touch and hides it again when a run resets. Both reactions come
 * through the scoped connections that OnCreate stores in _subscriptions, which stay until
 * OnDestroy clears them, so a hidden splat still hears the next touch and can switch itself back
 * on.
 */
#include "ball/SplatFingerController.h"

#include "foundation/LegacyEngine.h"
#include "input/SplatInput.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"

namespace squelbo {

void SplatFingerController::OnCreate() {
    if (!GUICamera) {
        engine::LogError(engine::Format("SplatFingerController on {0} has no _GUICamera: the splat shows where it stands",
                                        GetObject().Name()));
    }
    _subscriptions.push_back(
        SplatInput::SplatFingerTouchDown.SubscribeScoped([this](engine::Vector2 screen) { OnTouchDown(screen); }));
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnRunStateChanged(state); }));
}

void SplatFingerController::OnDestroy() { _subscriptions.clear(); }

void SplatFingerController::OnTouchDown(engine::Vector2 screen) {
    engine::Object& effect = GetObject();
    if (const engine::Camera* camera = GUICamera.Get()) {
        GetTransform().SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
    }
    // The last reset may have left the object inactive, so it is woken before its animation is
    // asked to play.
    if (!effect.ActiveSelf()) {
        LegacyEngine::SetActiveRecursively(effect, true);
    }
    if (engine::Animation* animation = GetComponent<engine::Animation>()) {
        // Rewinding first makes a tap that lands during an earlier pop start it over.
        animation->Rewind();
        animation->Play();
    }
}

void SplatFingerController::OnRunStateChanged(InGameController::State state) {
    if (state == InGameController::State::ResettingForRun) {
        LegacyEngine::SetActiveRecursively(GetObject(), false);
    }
}

} // namespace squelbo
