#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Advances every playing particle effect by the scaled frame delta in the animation pass, after
// the clips and animators that may move its emitter.
class ParticleSystem final : public EngineSystem {
public:
    void OnAnimationPass() override;
};

} // namespace engine
