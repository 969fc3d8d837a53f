#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// The animation pass: clips of every enabled Animation, then animators, each advanced by the
// scaled frame delta. Particle effects follow in a system of their own, installed after this one.
class AnimationSystem final : public EngineSystem {
public:
    void OnAnimationPass() override;
};

} // namespace engine
