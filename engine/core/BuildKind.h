#pragma once

namespace engine {

// Debug builds collect and draw the developer's overlays; release builds leave them out.
#ifdef NDEBUG
inline constexpr bool DebugBuild = false;
#else
inline constexpr bool DebugBuild = true;
#endif

} // namespace engine
