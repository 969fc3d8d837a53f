#pragma once

namespace engine {

// Registers ParticleEffect and its enum with the content registry; safe to call again.
void RegisterParticleTypes();

} // namespace engine
