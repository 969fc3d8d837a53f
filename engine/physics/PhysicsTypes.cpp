#include "engine/physics/PhysicsTypes.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Registry& registry = Registry::Instance();
    // The abstract base carries the shared flags and names every collider for clip curves.
    registry.Component<Collider>("Collider");
    registry.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>();
    registry.Component<BoxCollider>("BoxCollider")
        .Base<Collider>();
    registry.Component<MeshCollider>("MeshCollider").Base<Collider>();
}

} // namespace engine
