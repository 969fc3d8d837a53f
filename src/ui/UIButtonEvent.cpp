#include "ui/UIButtonEvent.h"

#include "ui/UIEvents.h"

#include "engine/core/Object.h"

namespace squelbo {

void UIButtonEvent::OnClick() {
    if (Enabled() && TriggerType == Trigger::OnClick) {
        Send();
    }
}

void UIButtonEvent::OnPress(bool pressed) {
    if (Enabled() && TriggerType == (pressed ? Trigger::OnPress : Trigger::OnRelease)) {
        Send();
    }
}

void UIButtonEvent::Send() {
    UIEvents::SendEvent(EventType, Target.Get(), ButtonType);
    // A listener of the event may have destroyed this button; destruction waits for the end of
    // the frame, so the object and the parameter are still here.
    Triggered.Raise(_triggerParam ? *_triggerParam : GetObject().Name());
}

} // namespace squelbo
