#pragma once

#include "engine/input/InputFeed.h"

namespace engine {

// A source of input: the desktop (mouse, keyboard, controllers, touch) or a test script.
// Polled once per frame, before the frame's snapshot is taken.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Reports everything that changed since the previous poll.
    virtual void Poll(InputFeed& feed) = 0;
};

} // namespace engine
