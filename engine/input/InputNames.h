#pragma once

#include <string_view>

namespace engine {

// The axes and virtual buttons the game reads; backends map their devices onto these.
inline constexpr std::string_view AxisHorizontal = "Horizontal";
inline constexpr std::string_view AxisVertical = "Vertical";
inline constexpr std::string_view AxisTrigger = "Trigger";
inline constexpr std::string_view ButtonFire = "Fire";

} // namespace engine
