/*
 * Plays scripted input into a feed on the frames the script names. The constructor puts every
 * entry into the timeline as a closure. Poll lets the device report first, then notes the frame
 * and plays the timeline; a closure that is due visits its change with a Feeder, which reports it
 * to the feed or hands a tap or drag back to the timeline.
 */
#include "engine/input/InputReplay.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include <variant>
#include <vector>

namespace engine {
namespace {

Vector2 ScreenSize() {
    return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}

// Feeds one change of the script. Taps and drags go to the timeline at the frame being played,
// which feeds their first part in this same frame and the rest in the frames after.
struct Feeder {
    InputFeed& Feed;
    InputTimeline& Timeline;
    int Frame;
    Vector2 Screen;

    Vector2 At(const InputScript::Point& point) const { return point.Resolve(Screen); }

    void operator()(const InputScript::Move& move) const { Feed.OnMouseMove(At(move.At)); }
    void operator()(const InputScript::MouseButton& button) const { Feed.OnMouseButton(button.Button, button.Pressed); }
    void operator()(const InputScript::Tap& tap) const { Timeline.Tap(Frame, At(tap.At)); }
    void operator()(const InputScript::Drag& drag) const {
        std::vector<Vector2> path;
        path.reserve(drag.Path.size());
        for (const InputScript::Point& point : drag.Path) {
            path.push_back(At(point));
        }
        // All points were resolved just now, so a resize during the drag does not bend its path.
        Timeline.Drag(Frame, std::move(path), drag.Frames);
    }
    void operator()(const InputScript::Key& key) const { Feed.OnKey(key.Code, key.Pressed); }
    void operator()(const InputScript::Axis& axis) const { Feed.OnAxis(axis.Name, axis.Value); }
    void operator()(const InputScript::Button& button) const { Feed.OnButton(button.Name, button.Pressed); }
    void operator()(const InputScript::Joypad& joypad) const {
        if (joypad.Connected) {
            Feed.OnJoypadConnected(joypad.Name);
        } else {
            Feed.OnJoypadDisconnected(joypad.Name);
        }
    }
    void operator()(const InputScript::Finger& finger) const { Feed.OnTouch(finger.Id, finger.Phase, At(finger.At)); }
    void operator()(const InputScript::MultiTouch& multiTouch) const { Feed.OnMultiTouch(multiTouch.Enabled); }
};

} // namespace

InputReplay::InputReplay(const InputScript& script, std::shared_ptr<InputBackend> device)
    : _device(std::move(device)) {
    for (const InputScript::Entry& entry : script.Entries()) {
        // The change is copied, so the script may go after construction. The closure holds this
        // and reads _frame only when it runs, so a replay must stay at its address; Attach makes
        // it in place on the heap.
        _timeline.Add(entry.Frame, [this, change = entry.What](InputFeed& feed) {
            std::visit(Feeder{feed, _timeline, _frame, ScreenSize()}, change);
        });
    }
}

std::shared_ptr<InputReplay> InputReplay::Attach(Engine& engine, const InputScript& script,
                                                 std::shared_ptr<InputBackend> device) {
    auto replay = std::make_shared<InputReplay>(script, std::move(device));
    engine.AddSystem(std::make_shared<InputSystem>(replay));
    return replay;
}

void InputReplay::Poll(InputFeed& feed) {
    if (_device) {
        _device->Poll(feed);
    }
    // Set before Play, because the closures pass _frame on as the first frame of a tap or drag.
    _frame = Time::FrameCount();
    _timeline.Play(_frame, feed);
}

} // namespace engine
