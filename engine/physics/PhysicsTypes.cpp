#include "engine/physics/PhysicsTypes.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Registry& registry = Registry::Instance();
    // The abstract base carries the shared flags and names every collider for clip curves.
    registry.Component<Collider>("Collider").Field("_IsTrigger", &Collider::_IsTrigger).Field("_IsBody", &Collider::_IsBody);
    registry.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("_Center", &CapsuleCollider::_Center)
        .Field("_Radius", &CapsuleCollider::_Radius)
        .Field("_Height", &CapsuleCollider::_Height)
        .Field("_Direction", &CapsuleCollider::_Direction);
    registry.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("_Center", &BoxCollider::_Center)
        .Field("_Size", &BoxCollider::_Size);
    registry.Component<MeshCollider>("MeshCollider").Base<Collider>().Field("_Mesh", &MeshCollider::_Mesh);
}

} // namespace engine
