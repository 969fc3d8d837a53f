/*
 * Ties label clearing to the platform-events step, holding no state itself.
 */
#include "engine/debug/DebugGuiSystem.h"

#include "engine/debug/DebugGui.h"

namespace engine {

void DebugGuiSystem::OnPlatformEvents() { DebugGui::BeginFrame(); }

} // namespace engine
