#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Object;
}

namespace squelbo {

// A button that turns its target by a fixed Euler step, eased, one step at a time; held down
// it keeps turning step after step.
class UIRotateObject final : public engine::Component {
public:
    // Its own object when content names none.
    engine::Ref<engine::Object> TweenTarget;
    engine::Vector3 Rotation = engine::Vector3::Zero; // degrees, in the target's own frame
    float Duration = 0.2f;

    template <engine::FieldListOf<UIRotateObject> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, TweenTarget, "tweenTarget");
        ENGINE_FIELD_KEY(fields, Rotation, "rotation");
        ENGINE_FIELD_KEY(fields, Duration, "duration");
    }

    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnFrame() override;

    bool CanRotate() const { return _canRotate; }
    bool IsHeldDown() const { return _isHeldDown; }

private:
    void Rotate();

    bool _initDone = false;
    float _timer = 0;
    bool _canRotate = true;
    bool _isHeldDown = false;
};

} // namespace squelbo
