/*
 * Sends the panel's transition events straight from the two calls, as there is no animation here
 * to wait for.
 */
#include "ui/UIPanelTransitionBasic.h"

#include "ui/UIEvents.h"

namespace squelbo {

void UIPanelTransitionBasic::TransitionOn() {
    if (EventOnTransitionOn != UIEventType::None) {
        UIEvents::SendEvent(EventOnTransitionOn, Panel.Get());
    }
}

void UIPanelTransitionBasic::TransitionOff() { UIEvents::SendEvent(UIEventType::PanelTransitionOffFinished, Panel.Get()); }

} // namespace squelbo
