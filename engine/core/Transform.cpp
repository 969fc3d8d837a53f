#include "engine/core/Transform.h"

#include "engine/core/ChunkPool.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

ChunkPool& Transforms() {
    // Never freed: objects may be deleted during static destruction.
    static auto& pool = *new ChunkPool(sizeof(Transform));
    return pool;
}

} // namespace

void* Transform::operator new(std::size_t /*size*/) { return Transforms().Allocate(); }

void Transform::operator delete(void* transform) { Transforms().Deallocate(transform); }

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Changed();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? (parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return _localScale;
    }
    return Vector3::Scale(parent->LossyScale(), _localScale);
}

Matrix4x4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

void Transform::StampSubtree() {
    _changeStamp = ++_lastStamp;
    for (Object* child : _owner->Children()) {
        // A child stamped since the last observation has its whole subtree stamped too.
        if (Transform& below = child->GetTransform(); below._changeStamp <= _observedStamp) {
            below.StampSubtree();
        }
    }
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp) {
    const Vector3 direction = point - Position();
    if (direction.SqrLength() == 0) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Local) {
        SetLocalRotation(_localRotation * turn);
        return;
    }
    SetRotation(turn * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Local ? TransformDirection(offset) : offset));
}

} // namespace engine
