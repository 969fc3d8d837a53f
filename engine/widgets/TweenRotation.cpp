/*
 * Begin reuses or adds the tween component and sets its start, target and clock; OnFrame then
 * advances the clock and slerps between the two until Finish sets the target and hands the
 * component to the world for destruction.
 */
#include "engine/widgets/TweenRotation.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

Ref<TweenRotation> TweenRotation::Begin(Object& object, float seconds, const Quaternion& targetLocalRotation) {
    TweenRotation* tween = nullptr;
    for (TweenRotation* existing : object.GetComponents<TweenRotation>()) {
        // A tween awaiting destruction ignores its frame calls, so restarting it would never turn
        // the object.
        if (!existing->IsPendingDestroy()) {
            tween = existing;
            break;
        }
    }
    if (tween == nullptr) {
        tween = object.AddComponent<TweenRotation>().Get();
    }
    if (tween == nullptr) {
        return {};
    }
    // Read afresh on a restart too, so a turn interrupted halfway goes on from where it stands.
    tween->_from = object.GetTransform().LocalRotation();
    tween->_to = targetLocalRotation;
    tween->_duration = seconds;
    tween->_elapsed = 0;
    if (seconds <= 0) {
        tween->Finish();
    }
    return Ref<TweenRotation>(tween);
}

// Slow at both ends: 0.25 gives about 0.146, 0.5 gives 0.5.
float TweenRotation::Ease(float progress) { return (1 - Cos(PI * Clamp01(progress))) / 2; }

void TweenRotation::OnFrame() {
    if (IsPendingDestroy()) {
        return;
    }
    _elapsed += Time::UnscaledDeltaTime();
    // Also keeps a zero duration away from the division below.
    if (_elapsed >= _duration) {
        Finish();
        return;
    }
    GetTransform().SetLocalRotation(Quaternion::Slerp(_from, _to, Ease(_elapsed / _duration)));
}

void TweenRotation::Finish() {
    // The exact target, not the last slerp, so chained turns do not drift.
    GetTransform().SetLocalRotation(_to);
    World::Current().Destroy(this);
}

} // namespace engine
