#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

enum class Space { Local, World };

// Position, rotation and scale of an object relative to its parent (left-handed, y up, z forward).
class Transform {
public:
    explicit Transform(Object& owner) : _owner(&owner) {}

    Object& GetObject() const { return *_owner; }
    Transform* Parent() const;

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { _localRotation = rotation.Normalized(); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // World scale, ignoring any shear that rotated parents with non-uniform scale would add.
    Vector3 LossyScale() const;

    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }

    // Turns the forward axis towards the point; keeps the rotation when the point is here.
    void LookAt(const Vector3& point, const Vector3& worldUp = Vector3::Up);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Local);
    // Turns about an axis through a point: moves the position and turns the orientation.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& offset, Space relativeTo = Space::Local);

    Vector3 TransformPoint(const Vector3& point) const { return LocalToWorld().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return WorldToLocal().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const { return Rotation().Inverse() * direction; }
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(_localPosition, _localRotation, _localScale); }

private:
    Object* _owner;
    Vector3 _localPosition = Vector3::Zero;
    Quaternion _localRotation = Quaternion::Identity;
    Vector3 _localScale = Vector3::One;
};

} // namespace engine
