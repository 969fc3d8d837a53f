#pragma once

namespace squelbo {

// Whether a hill or a cast can be played, bought, or is owned.
enum class LockState { Locked = 0, Unlocked = 1, Purchased = 2 };

} // namespace squelbo
