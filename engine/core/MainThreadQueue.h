#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread (platform callbacks, web replies); the engine
// drains it at the start of every frame.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits for the next drain.
    static void Drain();
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Pending();
};

} // namespace engine
