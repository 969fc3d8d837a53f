#pragma once

namespace engine {

// The mixer's two buses; each has its own volume, and the master events act on a whole bus.
enum class AudioBus : int { SFX = 0, Music = 1 };

inline constexpr int AudioBusCount = 2;

} // namespace engine
