/*
 * Passes work between threads through one list behind a mutex, run in posting order by whichever
 * thread calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

std::mutex& MainThreadQueue::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadQueue::Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        // Takes the whole list at once so that items run without the lock; an item can then call
        // Post without deadlocking.
        work.swap(Pending());
    }
    for (auto& item : work) {
        try {
            item();
        } catch (const std::exception& error) {
            // A failing item is logged and the rest still run.
            LogError(std::string("Main-thread work failed: ") + error.what());
        }
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}

} // namespace engine
