#pragma once

#include "engine/input/InputFeed.h"
#include "engine/input/InputNames.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The input snapshot logic, independent of any backend: takes the changes a backend feeds,
// and at each Commit turns them into the frame's stable view, where down and up hold for
// exactly one frame. The primary touch also drives mouse button 0 and the mouse position.
class InputState final : public InputFeed {
public:
    static constexpr int MouseButtonCount = 3;

    void OnMouseMove(Vector2 position) override;
    void OnMouseButton(int button, bool pressed) override;
    void OnKey(KeyCode key, bool pressed) override;
    void OnButton(std::string_view name, bool pressed) override;
    void OnAxis(std::string_view name, float value) override;
    void OnJoypadConnected(std::string name) override;
    void OnJoypadDisconnected(std::string_view name) override;
    void OnTouch(int fingerId, TouchPhase phase, Vector2 position) override;
    void OnMultiTouch(bool enabled) override;

    // Closes the feed for this frame: what was fed since the last commit becomes the snapshot.
    void Commit();
    // Zeroes axes and releases every button for the rest of the frame; anything still held
    // stays released until it is let go and pressed again.
    void ResetAxes();

    Vector2 MousePosition() const { return _mousePosition; }
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    Touch GetTouch(int index) const;
    bool MultiTouchEnabled() const { return _multiTouch; }
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    const std::vector<std::string>& JoystickNames() const { return _joysticks; }

private:
    // A button or key: the latest fed state, plus what the current snapshot reads.
    struct Digital {
        bool Live = false;
        bool PressSeen = false;
        bool ReleaseSeen = false;
        bool Suppressed = false; // held through a reset; ignored until released
        bool Held = false;
        bool Down = false;
        bool Up = false;

        void Feed(bool pressed);
        void Commit();
        void Reset();
    };

    struct LiveTouch {
        int Id = 0;
        Vector2 Position;
        Vector2 Reported;        // position in the previous snapshot
        bool New = true;         // not yet reported as Began
        bool Moved = false; // since the last snapshot
        bool Ending = false;
        bool EndReported = false;
        TouchPhase EndPhase = TouchPhase::Ended;
    };

    bool IsMouseButton(int button) const;
    const Digital* FindButton(std::string_view name) const;
    const Digital* FindKey(KeyCode key) const;
    void CommitTouches();
    void CommitMouseButtons();
    void CommitAxes();
    float KeyAxis(KeyCode negative, KeyCode positive) const;
    void WarnOnce(std::string_view what) const;

    Vector2 _mousePosition;
    std::optional<Vector2> _pendingMouse;
    std::array<Digital, MouseButtonCount> _mouse{};
    Digital _touchButton; // mouse button 0 as driven by the primary touch
    std::array<bool, MouseButtonCount> _mouseHeld{};
    std::array<bool, MouseButtonCount> _mouseDown{};
    std::array<bool, MouseButtonCount> _mouseUp{};
    std::map<KeyCode, Digital> _keys;
    std::map<std::string, Digital, std::less<>> _buttons{{std::string(ButtonFire), {}}};
    std::map<std::string, float, std::less<>> _liveAxes{
        {std::string(AxisHorizontal), 0.0f}, {std::string(AxisVertical), 0.0f}, {std::string(AxisTrigger), 0.0f}};
    std::map<std::string, float, std::less<>> _axes = _liveAxes;
    std::vector<LiveTouch> _liveTouches;
    std::set<int> _ignoredTouches; // extra fingers while multi-touch is off
    std::optional<int> _primaryTouch;
    std::vector<Touch> _touches;
    std::vector<std::string> _joysticks;
    bool _multiTouch = true;
    mutable std::set<std::string, std::less<>> _warned;
};

} // namespace engine
