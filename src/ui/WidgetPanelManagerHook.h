#pragma once

#include "engine/core/StaticReset.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace squelbo {

// An answer about the world that a screen of another side of the game gives while it
// exists. The owner keeps the token; the answer goes with it, unless another owner has set
// its own since.
template <class... Args>
class WidgetPanelManagerHook final : public engine::StaticReset {
public:
    using Function = std::function<bool(Args...)>;

    class Token {
    public:
        Token() = default;
        Token(WidgetPanelManagerHook* hook, std::uint64_t id) : _hook(hook), _id(id) {}
        Token(Token&& other) noexcept { *this = std::move(other); }
        Token& operator=(Token&& other) noexcept {
            if (this != &other) {
                Release();
                _hook = std::exchange(other._hook, nullptr);
                _id = std::exchange(other._id, 0);
            }
            return *this;
        }
        ~Token() { Release(); }
        void Release() {
            if (_hook != nullptr) {
                _hook->ClearIf(_id);
            }
            _hook = nullptr;
        }

    private:
        WidgetPanelManagerHook* _hook = nullptr;
        std::uint64_t _id = 0;
    };

    [[nodiscard]] Token Set(Function function) {
        _function = std::move(function);
        return Token(this, ++_id);
    }
    bool IsSet() const { return static_cast<bool>(_function); }
    bool operator()(Args... args) const { return _function(args...); }
    void ResetStatic() override { _function = nullptr; }

private:
    void ClearIf(std::uint64_t id) {
        if (id == _id) {
            _function = nullptr;
        }
    }
    Function _function;
    std::uint64_t _id = 0;
};

} // namespace squelbo
