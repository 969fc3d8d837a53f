#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// The frame's input, polled once at the start of every frame and published as plain flags, so
// that every reader in the frame sees the same cursor and presses. The cursor is the mouse, or
// on a touch screen the first finger, which the platform reports as the mouse and its button 0.
class SquelboInput final : public engine::Component {
public:
    static constexpr int CursorButtonCount = 3;
    static constexpr engine::Vector3 InvalidCursorPos{-1, -1, 0};

    // This frame's cursor in pixels; InvalidCursorPos when the platform gave none.
    static engine::Vector3 CursorScreenPosition();
    static engine::Vector3 CursorScreenPositionLastFrame();
    // Pixels per second between the last two frames that had a cursor.
    static float CursorSpeed();
    // A finger, or mouse button 0, is on the screen.
    static bool GougeAction();
    // Button 0 was released this frame.
    static bool AnythingPressed();

    // Button 0 went down / up this frame. The joypad driver raises them too.
    static bool FlickActionStarted();
    static bool FlickActionEnded();
    static void SetFlickActionStarted(bool started);
    static void SetFlickActionEnded(bool ended);
    // -1 on a frame whose flick ended: the ball measures the swipe itself; 0 otherwise.
    static float FlickActionSpeed_InchesPerSecond();

    // Cursor button 0 for the hat-brim wheel.
    static bool HatBrimActionStarted();
    static bool HatBrimAction();
    static bool HatBrimActionEnded();
    static void SetHatBrimActionStarted(bool started);
    static void SetHatBrimAction(bool held);
    static void SetHatBrimActionEnded(bool ended);

    // Buttons 0 to 2; false for any other number.
    static bool CursorButtonDown(int button);
    static bool CursorButton(int button);
    static bool CursorButtonUp(int button);

    static bool JoystickConnected();

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
};

} // namespace squelbo
