#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Object;

// Turns its object's local rotation to a target over a time, eased in and out by
// (1 - cos(pi p)) / 2. It runs on the unscaled clock, so pausing the game does not stop it, and
// removes itself once it has arrived.
class TweenRotation : public Component {
public:
    // Starts from the object's current local rotation; a tween already on the object is
    // restarted towards the new target. A duration <= 0 turns at once.
    static Ref<TweenRotation> Begin(Object& object, float seconds, const Quaternion& targetLocalRotation);

    const Quaternion& From() const { return _from; }
    const Quaternion& To() const { return _to; }
    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }

    // The eased fraction for a linear one.
    static float Ease(float progress);

    void OnFrame() override;

private:
    void Finish();

    Quaternion _from = Quaternion::Identity;
    Quaternion _to = Quaternion::Identity;
    float _duration = 0;
    float _elapsed = 0;
};

} // namespace engine
