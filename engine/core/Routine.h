#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class AsyncOpBase;
struct RoutineState;

// A resumable routine: write a function returning Routine and use co_await with the waits below.
// It does nothing until a component starts it (Component::StartRoutine).
class Routine {
public:
    struct promise_type {
        RoutineState* State = nullptr;
        std::exception_ptr Exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // co_await on a routine starts it under the same owner and waits until it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Names a started routine; stays valid (as "not running") after the routine ends.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // co_await on a handle waits until that routine has finished (at once if it already has,
    // though never within the same call).
    struct Awaiter;
    Awaiter operator co_await() const;
};

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, AsyncOp, Routine };

// Scheduler bookkeeping for one started routine.
struct RoutineState {
    std::uint64_t Id = 0;
    class Component* Owner = nullptr;
    Routine::Handle Coroutine;
    WaitKind Wait = WaitKind::None;
    int WakeFrame = 0; // first frame in which the wait may end
    double WakeTime = 0;
    std::shared_ptr<AsyncOpBase> Op;
    std::uint64_t WaitingFor = 0;
    bool Running = false;
    bool Finished = false;
    bool Stopped = false;
};

namespace detail {
void SuspendForWait(RoutineState* state, WaitKind kind, double seconds, std::shared_ptr<AsyncOpBase> op,
                    std::uint64_t waitingFor);
std::uint64_t StartChildRoutine(RoutineState* parent, Routine::Handle child);
} // namespace detail

struct WaitAwaiter {
    WaitKind Kind;
    double Seconds = 0;
    std::shared_ptr<AsyncOpBase> Op;
    std::uint64_t WaitingFor = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::SuspendForWait(handle.promise().State, Kind, Seconds, Op, WaitingFor);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
inline WaitAwaiter NextFrame() { return WaitAwaiter{WaitKind::NextFrame, 0, nullptr, 0}; }
// Resumes once scaled time has advanced by the given seconds.
inline WaitAwaiter Seconds(float seconds) { return WaitAwaiter{WaitKind::Seconds, seconds, nullptr, 0}; }
// Resumes after this frame's rendering (the next frame's when already past it).
inline WaitAwaiter EndOfFrame() { return WaitAwaiter{WaitKind::EndOfFrame, 0, nullptr, 0}; }

struct RoutineHandle::Awaiter : WaitAwaiter {};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const {
    return Awaiter{{WaitKind::Routine, 0, nullptr, Id}};
}

struct Routine::ChildAwaiter {
    Routine::Handle Child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        RoutineState* parent = handle.promise().State;
        const std::uint64_t id = detail::StartChildRoutine(parent, std::exchange(Child, {}));
        detail::SuspendForWait(parent, WaitKind::Routine, 0, nullptr, id);
    }
    void await_resume() const noexcept {}
    ~ChildAwaiter() {
        if (Child) {
            Child.destroy();
        }
    }
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

} // namespace engine
