#pragma once

namespace squelbo {

// What a UI event asks for.
enum class UIEventType {
    None = 0,
    PushPanel = 1,
    PopPanel = 2,
    ResetToPanel = 3,
    PanelTransitionOffFinished = 4,
    NextPressed = 5,
    ButtonPressed = 6,
    ButtonPressedTarget = 7,
    _unused_2 = 8,
    StartGame = 9,
    ReturnToFrontend = 10,
    AwardPrize = 11,
    QuitApplication = 12,
};

} // namespace squelbo
