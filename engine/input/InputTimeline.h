#pragma once

#include "engine/input/InputFeed.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// Input changes waiting for the frame they are due at, fed in frame order when played. Changes
// due at one frame are fed in the order they were added; a change that adds more while it is
// played keeps its place for them, so a gesture's later parts stay where the gesture began.
class InputTimeline {
public:
    using Change = std::function<void(InputFeed&)>;

    InputTimeline() = default;
    // Gestures refer to their timeline while they play.
    InputTimeline(const InputTimeline&) = delete;
    InputTimeline& operator=(const InputTimeline&) = delete;

    void Add(int frame, Change change);
    // Moves there and presses button 0 at the frame, then releases it there at the next.
    void Tap(int frame, Vector2 point);
    // Presses button 0 at the path's first point, moves along it at an even speed so as to reach
    // its end the given number of frames later, and releases it there. One change is kept per
    // drag, not one per frame, so a long drag costs no more than a short one.
    void Drag(int frame, std::vector<Vector2> path, int frames);

    // Feeds every change due at or before the frame, with those that they add for it.
    void Play(int frame, InputFeed& feed);

private:
    // The frame, then the place in that frame's order.
    using Slot = std::pair<int, std::uint64_t>;
    using Path = std::shared_ptr<const std::vector<Vector2>>;

    // A new place, or the place of the change being played.
    std::uint64_t Place();
    void DragStep(Slot slot, Path path, int step, int steps);

    std::multimap<Slot, Change> _changes;
    std::uint64_t _nextPlace = 0;
    std::optional<std::uint64_t> _playing;
    int _playingFrame = 0;
};

} // namespace engine
