#include "ui/UIButtonEvent.h"

#include "ui/UIEvents.h"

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

void UIButtonEvent::Send() const { UIEvents::SendEvent(EventType, Target.Get(), ButtonType); }

} // namespace squelbo
