/*
 * Maintains world boxes and layer bits for the live renderers so that culling can read them as
 * plain arrays. Add and Remove keep all columns the same length and in the same slot order, and
 * MarkDirty notes slots whose transform reported a move. Refresh then updates either the whole
 * table, when a global mesh, filter or layer counter moved, or just the dirty and polled slots,
 * and Update does the work for one slot. Boxes are current only as of the last Refresh, so it has
 * to run before they are read.
 */
#include "engine/render/RendererBoxes.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

// Exactly, unlike Vector3's ==, so that a box is kept only when nothing it was made from moved.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Layer 5 gives 32; -1 or 32 gives 0, as shifting a 32-bit value by a negative amount or by 32 and
// more is undefined.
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

RendererBoxes::RendererBoxes() { Transform::SetWatcher(&TransformChanged); }

void RendererBoxes::TransformChanged(std::uint32_t slot) { Instance().MarkDirty(slot); }

void RendererBoxes::MarkDirty(std::size_t slot) {
    // Clear leaves the transforms' watch keys alone, so a slot past the end can still be reported
    // and is ignored.
    if (slot >= _dirty.size() || _dirty[slot] != 0) {
        return;
    }
    _dirty[slot] = 1;
    // Room for every slot twice over (a slot can be listed again after a swap); past it, the
    // whole table is looked at instead, so the list never grows inside a frame.
    if (_dirtySlots.size() == _dirtySlots.capacity()) {
        _lookAtAll = true;
        return;
    }
    _dirtySlots.push_back(static_cast<std::uint32_t>(slot));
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
    _dirty.reserve(room);
    _dirtySlots.reserve(2 * room);
    _polled.reserve(room);
    _changed.reserve(2 * room);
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
    _dirty.push_back(0);
    ++_layout;
    const std::size_t slot = _renderers.size() - 1;
    Source& source = _sources.back();
    Transform& transform = renderer.GetTransform();
    // A transform tells one slot of its moves; a second renderer on it is looked at every time,
    // and so is one whose bounds cannot be stamped.
    if (transform.WatchKey() == Transform::NoWatchKey) {
        transform.SetWatchKey(static_cast<std::uint32_t>(slot));
    } else {
        source.Polled = true;
    }
    // Decided once, on joining: nothing later turns polling on or off while the renderer stays in
    // the table.
    if (!renderer.LocalBoundsStamp()) {
        source.Polled = true;
    }
    if (source.Polled) {
        _polled.push_back(static_cast<std::uint32_t>(slot));
    }
    // Has to follow the push onto _dirty, or the slot would be out of range and ignored.
    MarkDirty(slot);
    return slot;
}

void RendererBoxes::Remove(Renderer& renderer, std::size_t slot) {
    if (slot >= _renderers.size() || _renderers[slot] != &renderer) {
        return; // the table was cleared under it
    }
    if (Transform& transform = renderer.GetTransform(); transform.WatchKey() == slot) {
        transform.SetWatchKey(Transform::NoWatchKey);
    }
    if (_sources[slot].Polled) {
        _polled.erase(std::find(_polled.begin(), _polled.end(), static_cast<std::uint32_t>(slot)));
    }
    // With four renderers and slot 1 leaving, the renderer in slot 3 moves to 1, so its watch key,
    // its _polled entry and its _slot all go from 3 to 1. The first two are changed before the
    // columns are swapped, while _sources[last] still describes the moved renderer.
    const std::size_t last = _renderers.size() - 1;
    if (slot != last) {
        Renderer& moved = *_renderers[last];
        if (Transform& transform = moved.GetTransform(); transform.WatchKey() == last) {
            transform.SetWatchKey(static_cast<std::uint32_t>(slot));
        }
        if (_sources[last].Polled) {
            *std::find(_polled.begin(), _polled.end(), static_cast<std::uint32_t>(last)) =
                static_cast<std::uint32_t>(slot);
        }
    }
    const bool movedDirty = _dirty[last] != 0;
    SwapRemove(_renderers, slot);
    SwapRemove(_sources, slot);
    for (std::vector<float>* column : {&_centreX, &_centreY, &_centreZ, &_extentX, &_extentY, &_extentZ}) {
        SwapRemove(*column, slot);
    }
    SwapRemove(_layerBits, slot);
    SwapRemove(_told, slot);
    SwapRemove(_dirty, slot);
    if (slot < _renderers.size()) {
        _renderers[slot]->_slot = slot;
        if (movedDirty) { // listed under its old slot
            // MarkDirty skips a slot whose flag is set, so the flag is cleared first to get the
            // new slot listed. Refresh passes over the old entry when it lies past the end or its
            // flag is clear.
            _dirty[slot] = 0;
            MarkDirty(slot);
        }
    }
    ++_layout;
}

void RendererBoxes::Clear() {
    // clear() keeps the capacity, so the room reserved for existing renderers remains.
    _renderers.clear();
    _sources.clear();
    for (std::vector<float>* column : {&_centreX, &_centreY, &_centreZ, &_extentX, &_extentY, &_extentZ}) {
        column->clear();
    }
    _layerBits.clear();
    _told.clear();
    _dirty.clear();
    _dirtySlots.clear();
    _polled.clear();
    _changed.clear();
    _lookAtAll = true;
    ++_layout;
}

void RendererBoxes::Refresh() {
    const std::uint64_t now = Transform::ObserveChanges();
    _observed = now;
    ++_refreshes;
    _changed.clear();
    const std::uint64_t boundsStamp = Mesh::LastBoundsStamp();
    const std::uint64_t meshChanges = MeshFilter::MeshChanges();
    const std::uint64_t layerChanges = Object::LayerChanges();
    // These counters say that something changed but not in which slot, so a difference in any of
    // them costs a full pass. The new values are stored so that the next refresh compares against
    // them.
    if (_lookAtAll || boundsStamp != _boundsStamp || meshChanges != _meshChanges || layerChanges != _layerChanges) {
        _boundsStamp = boundsStamp;
        _meshChanges = meshChanges;
        _layerChanges = layerChanges;
        UpdateAll(now);
        return;
    }
    _changedAll = false;
    for (const std::uint32_t slot : _dirtySlots) {
        if (slot < _dirty.size() && _dirty[slot] != 0) {
            _dirty[slot] = 0;
            if (Update(slot, now)) {
                _changed.push_back(slot);
            }
        }
    }
    _dirtySlots.clear();
    for (const std::uint32_t slot : _polled) {
        if (Update(slot, now)) {
            _changed.push_back(slot);
        }
    }
}

void RendererBoxes::UpdateAll(std::uint64_t now) {
    for (std::size_t slot = 0; slot < _renderers.size(); ++slot) {
        Update(slot, now);
    }
    std::fill(_dirty.begin(), _dirty.end(), 0);
    _dirtySlots.clear();
    _lookAtAll = false;
    _changedAll = true;
}

bool RendererBoxes::Update(std::size_t slot, std::uint64_t now) {
    const Renderer& renderer = *_renderers[slot];
    Source& source = _sources[slot];
    const std::optional<std::uint64_t> boundsStamp = renderer.LocalBoundsStamp();
    bool boundsChanged = false;
    // An equal stamp skips LocalBounds(). A new one only means the bounds may differ, so the
    // values are compared as well, and the same box under a new stamp does not count as a change.
    if (!boundsStamp || !source.BoundsStamped || *boundsStamp != source.BoundsStamp) {
        // Bounds without a stamp are asked each time, and mostly come back the same.
        const std::optional<Bounds> asked = renderer.LocalBounds();
        const Bounds local = asked.value_or(Bounds());
        const bool hasBounds = asked.has_value();
        boundsChanged = hasBounds != source.HasBounds || !Same(local.Center, source.Local.Center) ||
                        !Same(local.Extents, source.Local.Extents);
        source.HasBounds = hasBounds;
        source.Local = local;
        source.BoundsStamped = boundsStamp.has_value();
        source.BoundsStamp = boundsStamp.value_or(0);
    }
    const std::uint32_t layerBit = source.HasBounds ? LayerBit(renderer.GetObject().Layer()) : 0;
    bool changed = layerBit != _layerBits[slot];
    _layerBits[slot] = layerBit;
    const Transform& transform = renderer.GetTransform();
    // Without bounds the old box stays in the columns, hidden by the zero layer bit. When bounds
    // come back HasBounds flips, which sets boundsChanged, so the box is worked out again whatever
    // the transform stamp says.
    if (!source.HasBounds || (!boundsChanged && transform.ChangeStamp() <= source.TransformStamp)) {
        return changed;
    }
    const Bounds world = transform.TransformBounds(source.Local);
    changed = changed || world.Center.x != _centreX[slot] || world.Center.y != _centreY[slot] ||
              world.Center.z != _centreZ[slot] || world.Extents.x != _extentX[slot] ||
              world.Extents.y != _extentY[slot] || world.Extents.z != _extentZ[slot];
    _centreX[slot] = world.Center.x;
    _centreY[slot] = world.Center.y;
    _centreZ[slot] = world.Center.z;
    _extentX[slot] = world.Extents.x;
    _extentY[slot] = world.Extents.y;
    _extentZ[slot] = world.Extents.z;
    // With now at 7, a transform stamped 7 or lower is skipped next time and one stamped 8 is
    // worked out again.
    source.TransformStamp = now;
    return changed;
}

} // namespace engine
