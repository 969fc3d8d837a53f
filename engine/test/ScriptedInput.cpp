#include "engine/test/ScriptedInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine::test {
namespace {

// The point at the given fraction of the path's length.
Vector2 PointAlong(const std::vector<Vector2>& path, float fraction) {
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        total += Vector2::Distance(path[i - 1], path[i]);
    }
    float remaining = total * fraction;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float segment = Vector2::Distance(path[i - 1], path[i]);
        if (remaining <= segment && segment > 0) {
            return Vector2::LerpUnclamped(path[i - 1], path[i], remaining / segment);
        }
        remaining -= segment;
    }
    return path.back();
}

} // namespace

std::shared_ptr<ScriptedInput> ScriptedInput::Attach(Engine& engine) {
    auto script = std::make_shared<ScriptedInput>();
    engine.AddSystem(std::make_shared<InputSystem>(script));
    return script;
}

int ScriptedInput::TargetFrame() const { return _applyingFrame ? *_applyingFrame : Time::FrameCount() + 1; }

void ScriptedInput::Schedule(int frame, Event event) { _timeline.emplace(frame, std::move(event)); }

void ScriptedInput::Poll(InputFeed& feed) {
    const int frame = Time::FrameCount();
    // Steps may schedule more for this frame; those run in this same poll.
    while (!_timeline.empty() && _timeline.begin()->first <= frame) {
        const auto first = _timeline.begin();
        Event event = std::move(first->second);
        _timeline.erase(first);
        _applyingFrame = frame;
        event(feed);
        _applyingFrame.reset();
    }
}

void ScriptedInput::At(int frame, Step step) {
    Schedule(frame, [this, step = std::move(step)](InputFeed&) { step(*this); });
}

void ScriptedInput::MouseMove(Vector2 position) {
    Schedule([position](InputFeed& feed) { feed.OnMouseMove(position); });
}

void ScriptedInput::Press(int button) {
    Schedule([button](InputFeed& feed) { feed.OnMouseButton(button, true); });
}

void ScriptedInput::Release(int button) {
    Schedule([button](InputFeed& feed) { feed.OnMouseButton(button, false); });
}

void ScriptedInput::Tap(float x, float y) {
    const int frame = TargetFrame();
    MouseMove(x, y);
    Press(0);
    Schedule(frame + 1, [](InputFeed& feed) { feed.OnMouseButton(0, false); });
}

void ScriptedInput::Drag(std::vector<Vector2> path, int frames) {
    if (path.empty()) {
        return;
    }
    frames = std::max(frames, 1);
    const int start = TargetFrame();
    MouseMove(path.front());
    Press(0);
    for (int step = 1; step <= frames; ++step) {
        const Vector2 point = PointAlong(path, static_cast<float>(step) / static_cast<float>(frames));
        Schedule(start + step, [point](InputFeed& feed) { feed.OnMouseMove(point); });
    }
    Schedule(start + frames, [](InputFeed& feed) { feed.OnMouseButton(0, false); });
}

void ScriptedInput::Touch(int fingerId, TouchPhase phase, Vector2 position) {
    Schedule([=](InputFeed& feed) { feed.OnTouch(fingerId, phase, position); });
}

void ScriptedInput::SetAxis(std::string name, float value) {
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
