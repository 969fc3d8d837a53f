/*
 * Turns local poses into world-space values and carries a change down to everything below it.
 * World-space setters convert to a local value under the parent and go through the local setters,
 * which mark the transform when the value differs. Where there are children, StampSubtree marks
 * the active ones at once and leaves a debt on inactive ones. Reads are lazy: RefreshWorld pays
 * debts from above through SettleAbove, then rebuilds a stale matrix from the parent's, while
 * SetActiveInHierarchy pays them one level at a time.
 */
#include "engine/core/Transform.h"

#include "engine/core/ChunkPool.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

ChunkPool& Transforms() {
    // Never freed: objects may be deleted during static destruction.
    static auto& pool = *new ChunkPool(sizeof(Transform), true);
    return pool;
}

} // namespace

// The size can be ignored because the class is final. Every transform must come from this pool,
// since Kept() finds its world matrix at a fixed offset from the slot.
void* Transform::operator new(std::size_t /*size*/) {
    static_assert(sizeof(Transform) == Size && sizeof(KeptWorld) <= Size, "the kept world fits the twin of a slot");
    return Transforms().Allocate();
}

void Transform::operator delete(void* transform) { Transforms().Deallocate(transform); }

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    // Normalized at each level, so rounding does not build up down a deep chain.
    return parent != nullptr ? (parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return _localScale;
    }
    return Vector3::Scale(parent->LossyScale(), _localScale);
}

Bounds Transform::TransformBounds(const Bounds& local) const {
    // As Bounds::Transformed sums, reading the kept columns where it reads the matrix.
    const float* w = World();
    const Vector3 e = local.Extents;
    Bounds result;
    result.Center = TransformPoint(local.Center);
    // Absolute values keep the extents positive whichever way the axes turn: a quarter turn about
    // y takes extents (1, 2, 3) to (3, 2, 1).
    result.Extents = {Abs(w[0]) * e.x + Abs(w[3]) * e.y + Abs(w[6]) * e.z,
                      Abs(w[1]) * e.x + Abs(w[4]) * e.y + Abs(w[7]) * e.z,
                      Abs(w[2]) * e.x + Abs(w[5]) * e.y + Abs(w[8]) * e.z};
    return result;
}

Matrix4x4 Transform::LocalToWorld() const {
    const float* world = World();
    Matrix4x4 matrix;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) {
            matrix.m[col * 4 + row] = world[col * 3 + row];
        }
    }
    matrix.m[15] = 1;
    return matrix;
}

void Transform::RefreshWorld() const {
    // An inactive transform may look fresh while an ancestor still owes it a mark, so the debt is
    // settled before the stale bit is trusted.
    if ((_state & InactiveBit) != 0) {
        SettleAbove();
        if ((_state & WorldStaleBit) == 0) {
            return;
        }
    }
    float local[12];
    Matrix4x4::AffineTRS(_localPosition, _localRotation, _localScale, local);
    float* const world = Kept().World;
    if (_parent == nullptr) {
        std::copy(std::begin(local), std::end(local), world);
        // Only the stale bit goes; the stamp stays, so caches still see the change. The next set
        // compares again, as the word is no longer above the observed one.
        _state &= ~WorldStaleBit;
        return;
    }
    // The parent's matrix times the local one, summed in the order the 4x4 product sums, less
    // the terms the bottom rows (0, 0, 0, 1) make zero: the same numbers as that product.
    const float* above = _parent->World();
    for (int col = 0; col < 4; ++col) {
        const float* b = local + col * 3;
        for (int row = 0; row < 3; ++row) {
            float sum = above[row] * b[0] + above[3 + row] * b[1] + above[6 + row] * b[2];
            if (col == 3) {
                // Only the translation column has a 1 in its bottom row, so only it picks up the
                // parent's position.
                sum += above[9 + row];
            }
            world[col * 3 + row] = sum;
        }
    }
    _state &= ~WorldStaleBit;
}

void Transform::ChangedWithFollowers() {
    if ((_state & HasChildrenBit) != 0) {
        StampSubtree();
        return;
    }
    MarkChanged();
}

void Transform::MarkChanged() {
    // Already stamped since the last observation: caches will see that stamp and the watcher has
    // been told, so only the matrix needs marking.
    if (Stamped()) {
        _state |= WorldStaleBit;
        return;
    }
    // With 7 as the last stamp, observed, this one takes 8: 8 << 4 is 128, above the 7 << 4 | 15 =
    // 127 kept as the mark, whatever the flags.
    _state = WorldStaleBit | (++_lastStamp << StampShift) | (_state & FlagBits);
    if ((_state & WatchedBit) != 0) {
        _watcher(Kept().WatchKey);
    }
}

void Transform::StampSubtree() {
    MarkChanged();
    if ((_state & InactiveBit) != 0) {
        _state |= OwesBelowBit;
        return;
    }
    // Leaves, most of a subtree, are marked in the loop rather than in a call of their own.
    const auto stampBelow = [](const Transform& parent, const auto& self) -> void {
        for (Object* child : parent._owner->Children()) {
            Transform& below = child->GetTransform();
            // A marked child's subtree is already marked or owed its marks, so the whole branch
            // can be skipped.
            if (below.Marked()) {
                continue;
            }
            below.MarkChanged();
            if ((below._state & HasChildrenBit) == 0) {
                continue;
            }
            if ((below._state & InactiveBit) != 0) {
                below._state |= OwesBelowBit;
                continue;
            }
            self(below, self);
        }
    };
    stampBelow(*this, stampBelow);
}

void Transform::SetActiveInHierarchy(bool active) {
    if (!active) {
        _state |= InactiveBit;
        return;
    }
    _state &= ~InactiveBit;
    if ((_state & OwesBelowBit) != 0) {
        // One level down: the object's children come on after it, and any that stays inactive
        // keeps what it owes in turn.
        SettleBelow(false);
    }
}

void Transform::SettleAbove() const {
    // Only inactive transforms owe, so the search stops at the first active one.
    Transform* owing = nullptr;
    for (Transform* above = _parent; above != nullptr && (above->_state & InactiveBit) != 0; above = above->_parent) {
        if ((above->_state & OwesBelowBit) != 0) {
            // Overwritten on the way up, so the topmost debtor is left; settling its whole subtree
            // also pays every debt between it and here.
            owing = above;
        }
    }
    if (owing != nullptr) {
        owing->SettleBelow(true);
    }
}

void Transform::SettleBelow(bool wholeSubtree) {
    _state &= ~OwesBelowBit;
    for (Object* child : _owner->Children()) {
        Transform& below = child->GetTransform();
        // A child already marked keeps its stamp, but the walk still goes on below it, where marks
        // may be missing.
        if (!below.Marked()) {
            below.MarkChanged();
        }
        if ((below._state & HasChildrenBit) == 0) {
            continue;
        }
        if (wholeSubtree) {
            below.SettleBelow(true);
        } else {
            // The debt moves down a level, to be paid when the child comes on or something below
            // it is read.
            below._state |= OwesBelowBit;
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
        // A local turn multiplies on the right, about the object's own axes; a world turn goes on
        // the left.
        SetLocalRotation(_localRotation * turn);
        return;
    }
    SetRotation(turn * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned and added back, so the distance to the point stays the
    // same.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // TransformDirection rotates without scaling, so a local offset of 2 moves 2 world units even
    // under a scale of 3.
    SetPosition(Position() + (relativeTo == Space::Local ? TransformDirection(offset) : offset));
}

} // namespace engine
