#pragma once

namespace engine {

// Makes the collider types known to scene and template files. Safe to call more than once.
void RegisterPhysicsTypes();

} // namespace engine
