#pragma once

#include <optional>
#include <string_view>

namespace squelbo {

// Whether a hill or a cast can be played, bought, or is owned.
enum class LockState { Locked = 0, Unlocked = 1, Purchased = 2 };

constexpr std::string_view LockStateName(LockState state) {
    switch (state) {
    case LockState::Locked: return "Locked";
    case LockState::Unlocked: return "Unlocked";
    case LockState::Purchased: return "Purchased";
    }
    return "Locked";
}

// None outside the enumeration, so a damaged save cannot smuggle in a state.
constexpr std::optional<LockState> LockStateFromNumber(int number) {
    if (number < static_cast<int>(LockState::Locked) || number > static_cast<int>(LockState::Purchased)) {
        return std::nullopt;
    }
    return static_cast<LockState>(number);
}

} // namespace squelbo
