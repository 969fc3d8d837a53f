#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputTimeline.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::test {

// An input backend driven by the test. Each call applies at the start of the next frame (or,
// inside a step scheduled with At, at the start of that step's frame); state then holds until
// changed, as a real device's would.
class ScriptedInput final : public InputBackend {
public:
    using Step = std::function<void(ScriptedInput&)>;

    // Adds an input system fed by a new script to the engine.
    static std::shared_ptr<ScriptedInput> Attach(Engine& engine);

    void Poll(InputFeed& feed) override;

    // Runs the step at the start of the given frame (the next one if that has passed).
    void At(int frame, Step step);

    void MouseMove(float x, float y) { MouseMove(Vector2(x, y)); }
    void MouseMove(Vector2 position);
    void Press(int button = 0);
    void Release(int button = 0);
    // Moves there and presses button 0, then releases it the frame after.
    void Tap(float x, float y);
    // Presses button 0 at the first point, moves along the path at an even speed so as to
    // reach its end after the given number of frames, and releases it there.
    void Drag(std::vector<Vector2> path, int frames);
    void Touch(int fingerId, TouchPhase phase, Vector2 position);
    void SetAxis(std::string name, float value);
    void PressButton(std::string name);
    void ReleaseButton(std::string name);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void ConnectJoypad(std::string name);
    void DisconnectJoypad(std::string name);
    void SetMultiTouch(bool enabled);

private:
    // The frame a call made now applies to.
    int TargetFrame() const;
    void Schedule(InputTimeline::Change change) { _timeline.Add(TargetFrame(), std::move(change)); }

    InputTimeline _timeline;
    std::optional<int> _applyingFrame;
};

} // namespace engine::test
