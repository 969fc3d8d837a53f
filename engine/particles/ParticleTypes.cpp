#include "engine/particles/ParticleTypes.h"

#include "engine/content/Registry.h"
#include "engine/particles/ParticleEffect.h"

namespace engine {

void RegisterParticleTypes() {
    Registry& registry = Registry::Instance();
    registry.Enumeration<SimulationSpace>({{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    registry.Component<ParticleEffect>("ParticleEffect")
        .Field("_Duration", &ParticleEffect::_Duration)
        .Field("_Loop", &ParticleEffect::_Loop)
        .Field("_Rate", &ParticleEffect::_Rate)
        .Field("_Burst", &ParticleEffect::_Burst)
        .Field("_Lifetime", &ParticleEffect::_Lifetime)
        .Field("_LifetimeVariation", &ParticleEffect::_LifetimeVariation)
        .Field("_Speed", &ParticleEffect::_Speed)
        .Field("_Size", &ParticleEffect::_Size)
        .Field("_Colour", &ParticleEffect::_Colour)
        .Field("_SimulationSpace", &ParticleEffect::_SimulationSpace)
        .Field("_MaxParticles", &ParticleEffect::_MaxParticles)
        .Field("_PlayOnEnable", &ParticleEffect::_PlayOnEnable)
        .Field("_AutoDestroy", &ParticleEffect::_AutoDestroy);
}

} // namespace engine
