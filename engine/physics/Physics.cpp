/*
 * Answers ray queries by asking each eligible live collider in turn and keeping the nearest hit,
 * and stores the gravity setting. The ray is normalised once up front, so the distances that
 * colliders report are world units.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

Vector3& GravitySetting() {
    static Vector3 gravity = Physics::DefaultGravity;
    static StaticResetFunction reset([] { gravity = Physics::DefaultGravity; });
    return gravity;
}

} // namespace

bool Physics::LayerInMask(int layer, std::uint32_t layerMask) {
    // The range test must come first, because shifting a 32-bit value by a negative count or by 32
    // or more is undefined.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    const Vector3 direction = ray.Direction.Normalized();
    // Writing the comparison negated also turns away a NaN distance.
    if (direction.SqrLength() == 0 || !(maxDistance >= 0)) {
        return std::nullopt;
    }
    Ray unit;
    unit.Origin = ray.Origin;
    unit.Direction = direction;
    std::optional<RaycastHit> nearest;
    float limit = maxDistance;
    for (Collider* collider : Collider::Live()) {
        if (collider->IsTrigger() || !LayerInMask(collider->GetObject().Layer(), layerMask)) {
            continue;
        }
        // The limit shrinks with each accepted hit: after one at 10, later colliders are only
        // asked about the first 10 units.
        const auto hit = collider->Raycast(unit, limit);
        // Strictly nearer, so of two hits at one distance the earlier collider keeps it.
        if (!hit || (nearest && hit->Distance >= limit)) {
            continue;
        }
        limit = hit->Distance;
        nearest = RaycastHit{collider, &collider->GetObject(), unit.Point(hit->Distance), hit->Normal, hit->Distance};
    }
    return nearest;
}

Vector3 Physics::Gravity() { return GravitySetting(); }

void Physics::SetGravity(Vector3 gravity) { GravitySetting() = gravity; }

} // namespace engine
