#pragma once

#include "engine/core/MainThreadQueue.h"

#include <functional>
#include <memory>

namespace engine::test {

// Runs `work` on the main thread `frames` frames after the next queue drain (0: at the start of
// the next frame), by posting itself again from each drain.
inline void PostAfterFrames(int frames, std::function<void()> work) {
    if (frames <= 0) {
        MainThreadQueue::Post(std::move(work));
        return;
    }
    MainThreadQueue::Post([frames, work = std::move(work)]() mutable { PostAfterFrames(frames - 1, std::move(work)); });
}

} // namespace engine::test
