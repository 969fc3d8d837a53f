#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

void RegisterPhysicsTypes();

// Base of the collider shapes. A collider takes part in ray casts and trigger tests only while
// it is live: enabled on an active object.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    // Bodies are what triggers are tested against (the ball); other colliders never meet triggers.
    bool IsBody() const { return _isBody; }
    void SetIsBody(bool isBody) { _isBody = isBody; }
    bool IsLive() const { return _liveSerial != 0; }
    // New each time the collider becomes live, so an overlap from before a disable is not taken
    // for the same one after it.
    std::uint64_t LiveSerial() const { return _liveSerial; }
    // The object was put where it is without travelling there: the next trigger pass tests a
    // body only where it is, not along the way it seems to have come.
    void Teleported() { _teleported = true; }
    // True once after Teleported.
    bool TakeTeleported() { return std::exchange(_teleported, false); }

    virtual Bounds WorldBounds() const = 0;
    // The solid for overlap tests; none for colliders that only serve ray casts.
    virtual WorldShape Shape() const { return {}; }
    // The ray's direction is unit length; hits farther than maxDistance are not reported.
    virtual std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) const = 0;

    // Every live collider, in the order they became live.
    static const std::vector<Collider*>& Live();

    void OnEnable() override;
    void OnDisable() override;

    template <engine::FieldListOf<Collider> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, _isTrigger);
        ENGINE_FIELD(fields, _isBody);
    }

protected:
    Collider() = default;

    // Where a local point lands in the world, and the object's world axes with the scale along
    // each. Shear from non-uniform scale under rotated parents is ignored.
    struct Placement {
        Vector3 Origin;
        Vector3 Directions[3] = {Vector3::Right, Vector3::Up, Vector3::Forward};
        float Scales[3] = {1, 1, 1};
    };
    Placement WorldPlacement(Vector3 localPoint) const;

    bool _isTrigger = false;
    bool _isBody = false;

private:
    void Unlist();

    std::uint64_t _liveSerial = 0;
    bool _teleported = false;
};

} // namespace engine
