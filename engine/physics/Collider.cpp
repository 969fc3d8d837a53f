/*
 * Keeps the shared list of live colliders and works out where a collider's shape sits in the
 * world. Enabling appends the collider under a fresh serial, while disabling or destroying it
 * takes it out again, so the raw pointers in the list are not owned. A serial of zero means not
 * live, and that one field guards both directions.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"

#include <algorithm>

namespace engine {
namespace {

struct LiveList {
    std::vector<Collider*> Colliders;
    std::uint64_t NextSerial = 1;
};

LiveList& List() {
    static LiveList list;
    // The reset empties the list but leaves NextSerial running, so serials from before it are not
    // handed out again.
    static StaticResetFunction reset([] { list.Colliders.clear(); });
    return list;
}

} // namespace

Collider::~Collider() { Unlist(); }

const std::vector<Collider*>& Collider::Live() { return List().Colliders; }

Collider::Placement Collider::WorldPlacement(Vector3 localPoint) const {
    const Transform& transform = GetTransform();
    Placement placement;
    // Roots, the common case in every pass, skip building and measuring a matrix.
    if (transform.Parent() == nullptr) {
        const Quaternion rotation = transform.LocalRotation();
        const Vector3 scale = transform.LocalScale();
        placement.Origin = transform.LocalPosition() + rotation * Vector3::Scale(scale, localPoint);
        placement.Directions[0] = rotation * Vector3::Right;
        placement.Directions[1] = rotation * Vector3::Up;
        placement.Directions[2] = rotation * Vector3::Forward;
        // A scale of -2 is stored as 2; its sign still acts on Origin through the scaled local
        // point.
        placement.Scales[0] = Abs(scale.x);
        placement.Scales[1] = Abs(scale.y);
        placement.Scales[2] = Abs(scale.z);
        return placement;
    }
    const Matrix4x4 m = transform.LocalToWorld();
    placement.Origin = m.MultiplyPoint3x4(localPoint);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = AxisColumn(m, axis);
        const float scale = column.Length();
        // A flattened axis keeps its default direction so the shape stays valid (and flat).
        if (scale > 0) {
            placement.Directions[axis] = column / scale;
        }
        placement.Scales[axis] = scale;
    }
    return placement;
}

void Collider::OnEnable() {
    if (IsLive()) {
        return;
    }
    LiveList& list = List();
    _liveSerial = list.NextSerial++;
    list.Colliders.push_back(this);
}

void Collider::OnDisable() { Unlist(); }

void Collider::Unlist() {
    if (!IsLive()) {
        return;
    }
    _liveSerial = 0;
    auto& colliders = List().Colliders;
    const auto found = std::find(colliders.begin(), colliders.end(), this);
    // A static reset may have emptied the list while this collider kept its serial, so it can be
    // absent here.
    if (found != colliders.end()) {
        // Erasing in place keeps the order in which colliders became live, which settles ties
        // between equally near ray hits.
        colliders.erase(found);
    }
}

} // namespace engine
