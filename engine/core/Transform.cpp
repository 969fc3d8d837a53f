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
    const float* world = World();
    Matrix4x4 matrix;
    for (int col = 0; col < 4; ++col) {
        matrix.SetColumn(col, {world[col * 3], world[col * 3 + 1], world[col * 3 + 2], col == 3 ? 1.0f : 0.0f});
    }
    return matrix;
}

void Transform::RefreshWorld() const {
    // The parent's matrix times the local one, the product the engine has always formed, so a
    // kept matrix equals one worked out afresh to the last bit.
    const Matrix4x4 world = _parent != nullptr ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) {
            _world[col * 3 + row] = world.m[col * 4 + row];
        }
    }
    _worldStale = 0;
}

void Transform::StampSubtree() {
    MarkChanged();
    for (Object* child : _owner->Children()) {
        if (Transform& below = child->GetTransform(); below._worldStale == 0 || below._changeStamp <= _observedStamp) {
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
