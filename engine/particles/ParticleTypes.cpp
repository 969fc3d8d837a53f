/*
 * Gives the content registry the names by which it knows the particle component and the two
 * simulation spaces.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/content/Registry.h"
#include "engine/particles/ParticleEffect.h"

namespace engine {

void RegisterParticleTypes() {
    Registry& registry = Registry::Instance();
    registry.Enumeration<SimulationSpace>({{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    registry.Component<ParticleEffect>("ParticleEffect");
}

} // namespace engine
