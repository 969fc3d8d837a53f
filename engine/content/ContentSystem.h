#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// The content store and the scene manager in the frame loop: at Init it indexes the content
// root, sets the scene latency and loads the first scene; each frame it completes the scene
// loads that are due; at shutdown it forgets every scene and item.
class ContentSystem final : public EngineSystem {
public:
    bool OnInit(const EngineConfig& config) override;
    void OnSceneLoads() override;
    void OnShutdown() override;
};

} // namespace engine
