/*
 * Turns a test's calls into input events that reach the engine on chosen frames. The calls queue
 * steps on _timeline, and Poll plays those due for the current frame into the InputFeed. While
 * Poll runs, _applyingFrame holds that frame, which lets a step queue more input for the same
 * poll.
 */
#include "engine/test/ScriptedInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine::test {

std::shared_ptr<ScriptedInput> ScriptedInput::Attach(Engine& engine) {
    auto script = std::make_shared<ScriptedInput>();
    engine.AddSystem(std::make_shared<InputSystem>(script));
    return script;
}

// Outside a poll the target is the next frame, since this frame's poll may be over: at frame count
// 10 it is 11. During a poll it is the frame being played.
int ScriptedInput::TargetFrame() const { return _applyingFrame ? *_applyingFrame : Time::FrameCount() + 1; }

void ScriptedInput::Poll(InputFeed& feed) {
    // Steps may schedule more for this frame; those run in this same poll.
    _applyingFrame = Time::FrameCount();
    _timeline.Play(*_applyingFrame, feed);
    // Back to aiming at the next frame for calls made after the poll.
    _applyingFrame.reset();
}

void ScriptedInput::At(int frame, Step step) {
    // The step gets the script instead of the feed, so it can use the same methods as a test. A
    // Tap inside At(5, ...) lands on frame 5, because TargetFrame returns the frame being played.
    _timeline.Add(frame, [this, step = std::move(step)](InputFeed&) { step(*this); });
}

void ScriptedInput::MouseMove(Vector2 position) {
    Schedule([position](InputFeed& feed) { feed.OnMouseMove(position); });
}

// Sends only the down event; the button stays down until Release is called. PressButton and
// PressKey likewise need their own release calls.
void ScriptedInput::Press(int button) {
    Schedule([button](InputFeed& feed) { feed.OnMouseButton(button, true); });
}

void ScriptedInput::Release(int button) {
    Schedule([button](InputFeed& feed) { feed.OnMouseButton(button, false); });
}

void ScriptedInput::Tap(float x, float y) { _timeline.Tap(TargetFrame(), Vector2(x, y)); }

void ScriptedInput::Drag(std::vector<Vector2> path, int frames) { _timeline.Drag(TargetFrame(), std::move(path), frames); }

void ScriptedInput::Touch(int fingerId, TouchPhase phase, Vector2 position) {
    Schedule([=](InputFeed& feed) { feed.OnTouch(fingerId, phase, position); });
}

void ScriptedInput::SetAxis(std::string name, float value) {
    // The name is moved into the step, which runs later, when the caller's string may be gone.
    Schedule([name = std::move(name), value](InputFeed& feed) { feed.OnAxis(name, value); });
}

void ScriptedInput::PressButton(std::string name) {
    Schedule([name = std::move(name)](InputFeed& feed) { feed.OnButton(name, true); });
}

void ScriptedInput::ReleaseButton(std::string name) {
    Schedule([name = std::move(name)](InputFeed& feed) { feed.OnButton(name, false); });
}

void ScriptedInput::PressKey(KeyCode key) {
    Schedule([key](InputFeed& feed) { feed.OnKey(key, true); });
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    Schedule([key](InputFeed& feed) { feed.OnKey(key, false); });
}

void ScriptedInput::ConnectJoypad(std::string name) {
    Schedule([name = std::move(name)](InputFeed& feed) { feed.OnJoypadConnected(name); });
}

void ScriptedInput::DisconnectJoypad(std::string name) {
    Schedule([name = std::move(name)](InputFeed& feed) { feed.OnJoypadDisconnected(name); });
}

void ScriptedInput::SetMultiTouch(bool enabled) {
    Schedule([enabled](InputFeed& feed) { feed.OnMultiTouch(enabled); });
}

} // namespace engine::test
