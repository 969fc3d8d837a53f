/*
 * Maps each event kind to its static event and passes on only the argument that event carries.
 */
#include "ui/UIEvents.h"

#include "engine/core/Application.h"

namespace squelbo {

void UIEvents::SendEvent(UIEventType type, engine::Object* target, GameButtonType button) {
    switch (type) {
    case UIEventType::PushPanel: PushPanel.Raise(target); break;
    case UIEventType::PopPanel: PopPanel.Raise(target); break;
    case UIEventType::ResetToPanel: ResetToPanel.Raise(target); break;
    case UIEventType::PanelTransitionOffFinished: PanelTransitionOffFinished.Raise(target); break;
    case UIEventType::NextPressed: NextPressed.Raise(); break;
    // Carries the button's identity and drops the target; ButtonPressedTarget does the reverse.
    case UIEventType::ButtonPressed: ButtonPressed.Raise(button); break;
    case UIEventType::ButtonPressedTarget: ButtonPressed_WithTarget.Raise(target); break;
    case UIEventType::StartGame: StartGame.Raise(); break;
    case UIEventType::ReturnToFrontend: ReturnToFrontend.Raise(target); break;
    case UIEventType::AwardPrize: AwardPrize.Raise(target); break;
    // Goes straight to the application, with no event for listeners to hear.
    case UIEventType::QuitApplication: engine::Application::Quit(); break;
    // Listed instead of using a default label, so a compiler can warn about a kind left unhandled.
    case UIEventType::None:
    case UIEventType::_unused_2: break;
    }
}

} // namespace squelbo
