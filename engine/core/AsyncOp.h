#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Untyped part of an asynchronous operation, enough for the scheduler to poll it.
class AsyncOpBase {
public:
    virtual ~AsyncOpBase() = default;
    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    const std::string& Error() const { return _error; }

protected:
    bool _done = false;
    bool _failed = false;
    std::string _error;
};

// Result of work that finishes in a later frame (scene loads, web requests, platform flows).
// Pollable, and awaitable from a routine.
template <class T>
class AsyncOp {
public:
    AsyncOp() : _state(std::make_shared<State>()) {}

    bool IsDone() const { return _state->IsDone(); }
    bool Failed() const { return _state->Failed(); }
    const std::string& Error() const { return _state->Error(); }
    // The result; empty until done, and on failure.
    const std::optional<T>& Result() const { return _state->Value; }

    void Complete(T value) const {
        _state->Value = std::move(value);
        Finish(false, {});
    }
    void Fail(std::string error) const { Finish(true, std::move(error)); }
    // Calls back when done (at once when already done).
    void OnDone(std::function<void(const AsyncOp&)> callback) const {
        if (IsDone()) {
            callback(*this);
            return;
        }
        _state->Callbacks.push_back(std::move(callback));
    }

    WaitAwaiter operator co_await() const { return WaitAwaiter{WaitKind::AsyncOp, 0, _state, 0}; }

private:
    struct State final : AsyncOpBase {
        std::optional<T> Value;
        std::vector<std::function<void(const AsyncOp&)>> Callbacks;
        void MarkDone(bool failed, std::string error) {
            _done = true;
            _failed = failed;
            _error = std::move(error);
        }
    };

    void Finish(bool failed, std::string error) const {
        if (_state->IsDone()) {
            return;
        }
        _state->MarkDone(failed, std::move(error));
        auto callbacks = std::move(_state->Callbacks);
        for (auto& callback : callbacks) {
            callback(*this);
        }
    }
    std::shared_ptr<State> _state;
};

} // namespace engine
