#pragma once

#include "engine/core/ChunkPool.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

class Object;
struct Bounds;

enum class Space { Local, World };

// Position, rotation and scale of an object relative to its parent (left-handed, y up, z forward).
// Kept apart from the object, in a pool of their own in the order objects are made, so that a
// pass moving many objects walks transforms alone, in order. The world matrix is kept too and
// worked out again on the first read after this transform or an ancestor changed, so reads in
// a frame where nothing moved cost no matrix maths. It lies apart, in the pool's twin of the
// transform's slot, so that a move reads and writes one cache line.
class Transform final {
public:
    // Key a watcher gives a transform it has none for.
    static constexpr std::uint32_t NoWatchKey = ~0u;

    // Inactive until its object says otherwise.
    explicit Transform(Object& owner)
        : _state(WorldStaleBit | InactiveBit | (++_lastStamp << StampShift)), _owner(&owner) {
        new (&Kept()) KeptWorld{};
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* transform);

    Object& GetObject() const { return *_owner; }
    // The parent object's, kept here so that world-space questions walk transforms alone.
    Transform* Parent() const { return _parent; }

    // Setting the pose a transform already has is no change: it keeps its stamp and its world
    // matrix, so that code placing things every frame costs nothing while they stand still. A
    // transform already marked since the last observation takes a set with no compare at all.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { SetPose(_localPosition, position); }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { SetPose(_localRotation, rotation.Normalized()); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { SetPose(_localScale, scale); }

    Vector3 Position() const {
        if (_parent == nullptr) {
            return _localPosition;
        }
        const float* world = World();
        return {world[9], world[10], world[11]};
    }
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

    Vector3 TransformPoint(const Vector3& point) const {
        // As Matrix4x4::MultiplyPoint3x4 sums, so the result is the same to the last bit.
        const float* w = World();
        return Vector3(w[0] * point.x + w[3] * point.y + w[6] * point.z, w[1] * point.x + w[4] * point.y + w[7] * point.z,
                       w[2] * point.x + w[5] * point.y + w[8] * point.z) +
               Vector3(w[9], w[10], w[11]);
    }
    // The world box around a local one: the box Bounds::Transformed gives under LocalToWorld(),
    // to the bit, without making the 4x4 matrix.
    Bounds TransformBounds(const Bounds& local) const;
    Vector3 InverseTransformPoint(const Vector3& point) const { return WorldToLocal().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const { return Rotation().Inverse() * direction; }
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(_localPosition, _localRotation, _localScale); }

    // For world-space caches. A local change or a re-parent gives this transform and every one
    // below it a new number from one rising sequence, so a cache compares one value instead of
    // walking the parents: it is stale when ChangeStamp() is above the number it was made at.
    std::uint64_t ChangeStamp() const {
        if ((_state & InactiveBit) != 0) {
            SettleAbove();
        }
        return (_state & ~WorldStaleBit) >> StampShift;
    }
    // The number a cache made now is made at. Until the next call, a subtree changed again
    // keeps its stamps, which are already above it, so repeated moves in a frame stay cheap.
    static std::uint64_t ObserveChanges() {
        _markedAbove = WorldStaleBit | (_lastStamp << StampShift) | FlagBits;
        return _lastStamp;
    }

    // One watcher of many transforms (the renderer table) gives each it follows a key; a keyed
    // transform passes its key to the watcher each time it takes a new stamp, so the watcher,
    // having observed, hears of every later change without visiting the transforms.
    std::uint32_t WatchKey() const { return (_state & WatchedBit) != 0 ? Kept().WatchKey : NoWatchKey; }
    void SetWatchKey(std::uint32_t key) {
        _state = key != NoWatchKey ? _state | WatchedBit : _state & ~WatchedBit;
        Kept().WatchKey = key;
    }
    static void SetWatcher(void (*changed)(std::uint32_t key)) { _watcher = changed; }

private:
    friend class Object; // re-parenting is a change

    // What world-space reads and the watcher keep, in the twin of the transform's pool slot.
    struct KeptWorld {
        // The world matrix's columns without their bottom row, which is always (0, 0, 0, 1).
        float World[12] = {};
        std::uint32_t WatchKey = NoWatchKey;
    };
    static constexpr std::size_t Size = 64;
    static constexpr std::size_t KeptOffset = ChunkPool::TwinOffsetFor(Size);
    KeptWorld& Kept() const {
        // The twin is memory of the pool's, not of this object, hence the byte arithmetic.
        auto* slot = reinterpret_cast<std::byte*>(const_cast<Transform*>(this));
        return *std::launder(reinterpret_cast<KeptWorld*>(slot + KeptOffset));
    }

    // Bit for bit, unlike Vector3's ==: a zero of the other sign counts as a change, a NaN set
    // again does not. Word by word rather than memcmp, so that a pose worked out in registers
    // is compared there instead of going through memory.
    static bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
    static bool Same(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
    static bool Same(const Quaternion& a, const Quaternion& b) {
        return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
    }

    // Sets one part of the local pose: a marked transform stores it at once, any other compares first.
    template <class T>
    void SetPose(T& held, const T& value) {
        if (Marked()) {
            held = value;
            return;
        }
        if (Same(value, held)) {
            return;
        }
        held = value;
        ChangedUnmarked();
    }

    // The state word: the world-stale bit on top, so that one compare tells a marked transform;
    // the stamp below it; at the bottom, whether the object has children and whether it is
    // inactive in the hierarchy (its object keeps both in step), whether a watcher follows this
    // transform, and whether the marks of a change above are still owed to everything below it.
    // Those are owed only below an inactive transform, where nothing that is drawn or steps
    // follows them: a floating rig's hidden parts are marked when something reads one of them
    // or they come on, not at every move.
    static constexpr std::uint64_t HasChildrenBit = 1;
    static constexpr std::uint64_t WatchedBit = 2;
    static constexpr std::uint64_t InactiveBit = 4;
    static constexpr std::uint64_t OwesBelowBit = 8;
    static constexpr std::uint64_t FlagBits = HasChildrenBit | WatchedBit | InactiveBit | OwesBelowBit;
    static constexpr int StampShift = 4;
    static constexpr std::uint64_t WorldStaleBit = std::uint64_t{1} << 63;

    void SetHasChildren(bool hasChildren) { _state = hasChildren ? _state | HasChildrenBit : _state & ~HasChildrenBit; }
    void SetActiveInHierarchy(bool active);
    // Gives what is owed from inactive transforms above this one, before it is read.
    void SettleAbove() const;
    // Gives this transform's children the marks it owes them, and theirs to everything below
    // (or, one level only, leaves the children owing their own).
    void SettleBelow(bool wholeSubtree);
    // The stamp above the observed one, told from the word Marked() reads too.
    bool Stamped() const { return (_state | WorldStaleBit | FlagBits) > _markedAbove; }
    // Stamped since the last observation with its matrix stale, and so its whole subtree too (or
    // owed the marks, below an inactive transform): a further change has nothing to add, and a
    // set need not compare.
    bool Marked() const { return _state > _markedAbove; }
    void Changed() {
        if (!Marked()) {
            ChangedUnmarked();
        }
    }
    // Inline for the common case, an object without children that no watcher follows, so a move
    // reads and writes nothing but this.
    void ChangedUnmarked() {
        if ((_state & FlagBits) != 0) {
            ChangedWithFollowers();
            return;
        }
        _state = Stamped() ? _state | WorldStaleBit : WorldStaleBit | (++_lastStamp << StampShift);
    }
    void ChangedWithFollowers();
    void MarkChanged();
    void StampSubtree();
    const float* World() const {
        if ((_state & (WorldStaleBit | InactiveBit)) != 0) {
            RefreshWorld();
        }
        return Kept().World;
    }
    void RefreshWorld() const;

    // Never reset (not even between tests): a sequence that went back could match a stale cache.
    static inline std::uint64_t _lastStamp = 0;
    // The last observation, as a state word: one above it is marked, and one above it once its
    // stale bit and flags are set is stamped since.
    static inline std::uint64_t _markedAbove = WorldStaleBit | FlagBits;
    static inline void (*_watcher)(std::uint32_t key) = [](std::uint32_t) {};

    // Sixty-four bytes in all, so that in the pool each transform is one cache line.
    mutable std::uint64_t _state;
    Vector3 _localPosition = Vector3::Zero;
    Quaternion _localRotation = Quaternion::Identity;
    Vector3 _localScale = Vector3::One;
    // Kept by the object as its parent changes.
    Transform* _parent = nullptr;
    Object* _owner;
};

static_assert(sizeof(Transform) == 64, "a transform fills one cache line");

} // namespace engine
