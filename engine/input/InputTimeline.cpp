#include "engine/input/InputTimeline.h"

#include <algorithm>

namespace engine {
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

std::uint64_t InputTimeline::Place() { return _playing ? *_playing : _nextPlace++; }

void InputTimeline::Add(int frame, Change change) { _changes.emplace(Slot{frame, Place()}, std::move(change)); }

// A drag along one point is a press there and a release there a frame later; releasing at the
// point again keeps a device that moved the mouse meanwhile from dragging the tap away.
void InputTimeline::Tap(int frame, Vector2 point) { Drag(frame, {point}, 1); }

void InputTimeline::Drag(int frame, std::vector<Vector2> path, int frames) {
    if (path.empty()) {
        return;
    }
    DragStep(Slot{frame, Place()}, std::make_shared<const std::vector<Vector2>>(std::move(path)), 0,
             std::max(frames, 1));
}

// Each step adds the next for the frame after the one it is played in, so a drag added for a
// frame already past still takes its frames.
void InputTimeline::DragStep(Slot slot, Path path, int step, int steps) {
    _changes.emplace(slot, [this, place = slot.second, path, step, steps](InputFeed& feed) {
        feed.OnMouseMove(PointAlong(*path, static_cast<float>(step) / static_cast<float>(steps)));
        if (step == 0) {
            feed.OnMouseButton(0, true);
        }
        if (step == steps) {
            feed.OnMouseButton(0, false);
            return;
        }
        DragStep(Slot{_playingFrame + 1, place}, path, step + 1, steps);
    });
}

void InputTimeline::Play(int frame, InputFeed& feed) {
    while (!_changes.empty() && _changes.begin()->first.first <= frame) {
        const auto first = _changes.begin();
        const std::uint64_t place = first->first.second;
        Change change = std::move(first->second);
        _changes.erase(first);
        _playing = place;
        _playingFrame = frame;
        change(feed);
        _playing.reset();
    }
}

} // namespace engine
