/*
 * Sends the UI a Back press in the frame Escape is let go, not when it goes down.
 */
#include "input/BackButton.h"

#include "ui/UIEvents.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace squelbo {

void BackButton::OnFrame() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Back);
    }
}

} // namespace squelbo
