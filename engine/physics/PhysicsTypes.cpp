#include "engine/physics/PhysicsTypes.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Registry& registry = Registry::Instance();
    registry.Component<CapsuleCollider>("CapsuleCollider")
        .Field("_Center", &CapsuleCollider::_Center)
        .Field("_Radius", &CapsuleCollider::_Radius)
        .Field("_Height", &CapsuleCollider::_Height)
        .Field("_Direction", &CapsuleCollider::_Direction)
        .Field("_IsTrigger", &Collider::_IsTrigger)
        .Field("_IsBody", &Collider::_IsBody);
    registry.Component<BoxCollider>("BoxCollider")
        .Field("_Center", &BoxCollider::_Center)
        .Field("_Size", &BoxCollider::_Size)
        .Field("_IsTrigger", &Collider::_IsTrigger)
        .Field("_IsBody", &Collider::_IsBody);
    registry.Component<MeshCollider>("MeshCollider").Field("_Mesh", &MeshCollider::_Mesh);
}

} // namespace engine
