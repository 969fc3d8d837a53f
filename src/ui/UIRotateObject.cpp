#include "ui/UIRotateObject.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/widgets/TweenRotation.h"

namespace squelbo {

void UIRotateObject::OnClick() {
    if (Enabled() && _canRotate) {
        Rotate();
    }
}

void UIRotateObject::OnPress(bool pressed) { _isHeldDown = pressed; }

void UIRotateObject::OnFrame() {
    // The tween runs on the unscaled clock, so the lock between steps does too.
    if (_timer > 0) {
        _timer -= engine::Time::UnscaledDeltaTime();
    }
    // Also frees a step of no duration, which never counts down.
    if (_timer <= 0) {
        _timer = 0;
        _canRotate = true;
    }
    if (_isHeldDown && Enabled() && _canRotate) {
        Rotate();
    }
}

void UIRotateObject::Rotate() {
    if (!_initDone) {
        _initDone = true;
        if (!TweenTarget) {
            TweenTarget = GetObject().Self();
        }
    }
    engine::Object* target = TweenTarget.Get();
    if (target == nullptr) {
        return;
    }
    // A step still turning counts as arrived: starting from its halfway rotation would make a
    // held button drift off its steps.
    engine::Quaternion from = target->GetTransform().LocalRotation();
    for (const auto& component : target->Components()) {
        const auto* running = dynamic_cast<const engine::TweenRotation*>(component.get());
        if (running != nullptr && !running->IsPendingDestroy()) {
            from = running->To();
            break;
        }
    }
    engine::TweenRotation::Begin(*target, Duration, from * engine::Quaternion::Euler(Rotation));
    _canRotate = false;
    _timer = Duration;
}

} // namespace squelbo
