#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Starts each frame with an empty debug overlay, so the labels read are this frame's.
class DebugGuiSystem final : public EngineSystem {
public:
    void OnPlatformEvents() override;
};

} // namespace engine
