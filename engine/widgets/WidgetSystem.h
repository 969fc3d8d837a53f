#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Object;

// Pointer dispatch for the widget cameras, at the head of the frame phase so that game frame
// calls already see this frame's presses. Press-down sends OnPress(true) to every component of
// the hit object; the release sends OnPress(false) to the pressed object, then OnClick when the
// release hits that same object. Messages reach components whether they are enabled or not.
class WidgetSystem final : public EngineSystem {
public:
    void OnWidgetDispatch() override;
    void OnTeardown() override { _pressed.Reset(); }

    // The object holding the pointer since press-down; none between presses.
    Object* Pressed() const { return _pressed.Get(); }
    // The object under the screen point for the cameras that take the pointer, in their order.
    static Object* HitAt(Vector2 screen);

private:
    void Release(Vector2 screen);

    Ref<Object> _pressed;
};

} // namespace engine
