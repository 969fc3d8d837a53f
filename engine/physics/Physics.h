#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

class Collider;
class Object;

struct RaycastHit {
    engine::Collider* Collider = nullptr;
    engine::Object* Object = nullptr;
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0;
};

// Scene queries over the live colliders, and the physics settings.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // The nearest non-trigger collider whose object's layer is in the mask (bit 1 << layer),
    // within maxDistance. A ray starting inside a capsule or box does not hit it.
    static std::optional<RaycastHit> Raycast(const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             std::uint32_t layerMask = AllLayers);
    static bool LayerInMask(int layer, std::uint32_t layerMask);

    // Stored for code that simulates its own motion; nothing here integrates it.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static constexpr Vector3 DefaultGravity{0, -9.81f, 0};
};

} // namespace engine
