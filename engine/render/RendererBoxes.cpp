#include "engine/render/RendererBoxes.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// An affine transform by its columns: cheaper than full 4x4 products because rotations are
// known to be unit quaternions and the bottom row is known.
struct Affine {
    Vector3 X, Y, Z, T;

    Vector3 Point(Vector3 p) const { return X * p.x + Y * p.y + Z * p.z + T; }
    Vector3 Direction(Vector3 d) const { return X * d.x + Y * d.y + Z * d.z; }
};

Affine LocalAffine(const Transform& transform) {
    const Quaternion& q = transform.LocalRotation(); // kept normalised by Transform
    const Vector3& s = transform.LocalScale();
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    return {Vector3(1 - (yy + zz), xy + wz, xz - wy) * s.x, Vector3(xy - wz, 1 - (xx + zz), yz + wx) * s.y,
            Vector3(xz + wy, yz - wx, 1 - (xx + yy)) * s.z, transform.LocalPosition()};
}

Affine Combined(const Affine& above, const Affine& local) {
    return {above.Direction(local.X), above.Direction(local.Y), above.Direction(local.Z), above.Point(local.T)};
}

// The world transforms of the ancestors met during one refresh, by transform: the renderers of a
// rig share them, so each is worked out once however the rig's renderers lie in the table
// (transforms do not move while it runs). A slot taken by another transform is worked out again.
class WorldCache {
public:
    Affine World(const Transform& transform) {
        const Affine local = LocalAffine(transform);
        const Transform* parent = transform.Parent();
        return parent == nullptr ? local : Combined(Ancestor(*parent), local);
    }

private:
    static constexpr std::size_t Slots = 64;

    Affine Ancestor(const Transform& transform) {
        // Transforms lie a cache line apart in their pool.
        const std::size_t slot = (reinterpret_cast<std::uintptr_t>(&transform) >> 6) % Slots;
        if (_keys[slot] != &transform) {
            const Affine world = World(transform);
            _keys[slot] = &transform;
            _worlds[slot] = world;
        }
        return _worlds[slot];
    }

    std::array<const Transform*, Slots> _keys{};
    std::array<Affine, Slots> _worlds;
};

Bounds WorldBox(const Bounds& local, const Affine& m) {
    const Vector3 e = local.Extents;
    Bounds world;
    world.Center = m.Point(local.Center);
    world.Extents = {std::abs(m.X.x) * e.x + std::abs(m.Y.x) * e.y + std::abs(m.Z.x) * e.z,
                     std::abs(m.X.y) * e.x + std::abs(m.Y.y) * e.y + std::abs(m.Z.y) * e.z,
                     std::abs(m.X.z) * e.x + std::abs(m.Y.z) * e.y + std::abs(m.Z.z) * e.z};
    return world;
}

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

template <class T>
void SwapRemove(std::vector<T>& column, std::size_t slot) {
    column[slot] = column.back();
    column.pop_back();
}

} // namespace

RendererBoxes& RendererBoxes::Instance() {
    static RendererBoxes boxes;
    static StaticResetFunction reset([] { Instance().Clear(); });
    return boxes;
}

void RendererBoxes::RendererMade() {
    ++_made;
    if (_renderers.capacity() >= _made) {
        return;
    }
    // Doubling, so that making renderers one by one stays cheap.
    const std::size_t room = std::max(_made, _renderers.capacity() * 2);
    _renderers.reserve(room);
    _sources.reserve(room);
    for (std::vector<float>* column : {&_centreX, &_centreY, &_centreZ, &_extentX, &_extentY, &_extentZ}) {
        column->reserve(room);
    }
    _layerBits.reserve(room);
    _told.reserve(room);
}

void RendererBoxes::RendererGone() {
    if (_made > 0) {
        --_made;
    }
}

std::size_t RendererBoxes::Add(Renderer& renderer) {
    _renderers.push_back(&renderer);
    _sources.emplace_back();
    for (std::vector<float>* column : {&_centreX, &_centreY, &_centreZ, &_extentX, &_extentY, &_extentZ}) {
        column->push_back(0);
    }
    _layerBits.push_back(0);
    _told.push_back(0); // a renderer joining is not visible yet
    ++_layout;
    return _renderers.size() - 1;
}

void RendererBoxes::Remove(Renderer& renderer, std::size_t slot) {
    if (slot >= _renderers.size() || _renderers[slot] != &renderer) {
        return; // the table was cleared under it
    }
    SwapRemove(_renderers, slot);
    SwapRemove(_sources, slot);
    for (std::vector<float>* column : {&_centreX, &_centreY, &_centreZ, &_extentX, &_extentY, &_extentZ}) {
        SwapRemove(*column, slot);
    }
    SwapRemove(_layerBits, slot);
    SwapRemove(_told, slot);
    if (slot < _renderers.size()) {
        _renderers[slot]->_slot = slot;
    }
    ++_layout;
}

void RendererBoxes::Clear() {
    _renderers.clear();
    _sources.clear();
    for (std::vector<float>* column : {&_centreX, &_centreY, &_centreZ, &_extentX, &_extentY, &_extentZ}) {
        column->clear();
    }
    _layerBits.clear();
    _told.clear();
    ++_layout;
}

void RendererBoxes::Refresh() {
    const std::uint64_t now = Transform::ObserveChanges();
    WorldCache worlds;
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        const Renderer& renderer = *_renderers[i];
        Source& source = _sources[i];
        const std::optional<std::uint64_t> boundsStamp = renderer.LocalBoundsStamp();
        const bool boundsChanged =
            !boundsStamp || !source.BoundsStamped || *boundsStamp != source.BoundsStamp;
        if (boundsChanged) {
            const std::optional<Bounds> local = renderer.LocalBounds();
            source.HasBounds = local.has_value();
            source.Local = local.value_or(Bounds());
            source.BoundsStamped = boundsStamp.has_value();
            source.BoundsStamp = boundsStamp.value_or(0);
        }
        const Object& object = renderer.GetObject();
        _layerBits[i] = source.HasBounds ? LayerBit(object.Layer()) : 0;
        const Transform& transform = renderer.GetTransform();
        if (!source.HasBounds || (!boundsChanged && transform.ChangeStamp() <= source.TransformStamp)) {
            continue;
        }
        const Bounds world = WorldBox(source.Local, worlds.World(transform));
        _centreX[i] = world.Center.x;
        _centreY[i] = world.Center.y;
        _centreZ[i] = world.Center.z;
        _extentX[i] = world.Extents.x;
        _extentY[i] = world.Extents.y;
        _extentZ[i] = world.Extents.z;
        source.TransformStamp = now;
    }
}

} // namespace engine
