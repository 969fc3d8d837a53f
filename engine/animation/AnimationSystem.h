#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// The animation pass: clips of every enabled Animation, then animators, then particle effects,
// each advanced by the scaled frame delta.
class AnimationSystem final : public EngineSystem {
public:
    void OnAnimationPass() override;
};

} // namespace engine
