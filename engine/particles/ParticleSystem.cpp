/*
 * Steps the enabled particle effects once in each animation pass.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleEffect.h"

namespace engine {

void ParticleSystem::OnAnimationPass() { ParticleEffect::StepAll(Time::DeltaTime()); }

} // namespace engine
