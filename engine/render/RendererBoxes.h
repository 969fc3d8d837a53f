#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/Frustum.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Renderer;

// The live renderers in one dense table, with each one's world box kept in columns so that
// culling tests them as arrays. A box is worked out again only when the renderer's transform
// chain or its local bounds changed since; most renderers stand still from frame to frame, so a
// refresh visits only the slots that changed: transforms tell the table when they move, and the
// bounds and layers of all renderers are looked at again only when some mesh, filter or layer
// changed. Renderers whose bounds carry no stamp, and a second renderer on one transform, are
// looked at every refresh.
class RendererBoxes {
public:
    static RendererBoxes& Instance();

    // Leaving swaps the last renderer into the freed slot, which keeps the table dense.
    std::size_t Add(Renderer& renderer);
    void Remove(Renderer& renderer, std::size_t slot);

    // Every renderer that exists may join, so the table keeps room for them all: a pooled
    // renderer coming on for the first time then allocates nothing, and neither do the lists
    // that culling keeps by slot, which take the same room.
    void RendererMade();
    void RendererGone();
    std::size_t Room() const { return _renderers.capacity(); }

    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    std::size_t Count() const { return _renderers.size(); }
    // Changes whenever a renderer joins, leaves or moves to another slot.
    std::uint64_t Layout() const { return _layout; }

    // Brings every slot's box and layer up to date.
    void Refresh();
    // Counts refreshes, so that a reader of Changed() can tell it saw every one.
    std::uint64_t Refreshes() const { return _refreshes; }
    // The transform stamps the last refresh observed: a transform stamped above it moved since.
    std::uint64_t Observed() const { return _observed; }
    // After a refresh: whether any slot may have changed (the whole table was looked at), and
    // otherwise the slots whose box or layer bit changed in it.
    bool ChangedAll() const { return _changedAll; }
    std::span<const std::uint32_t> Changed() const { return _changed; }

    BoxColumns Boxes() const { return {_centreX, _centreY, _centreZ, _extentX, _extentY, _extentZ}; }
    // 1 << layer for a renderer with something to draw, else 0, so that no culling mask sees it.
    std::span<const std::uint32_t> LayerBits() const { return _layerBits; }
    // What the last culling pass told each renderer, so that it is told again only on a change.
    std::span<std::uint8_t> Told() { return _told; }

private:
    // What a slot's box was worked out from.
    struct Source {
        Bounds Local;
        std::uint64_t TransformStamp = 0; // below every transform's stamp: not worked out yet
        std::uint64_t BoundsStamp = 0;
        bool BoundsStamped = false; // false: the renderer cannot say, so its bounds are asked each pass
        bool HasBounds = false;
        bool Polled = false; // looked at every refresh
    };

    RendererBoxes();
    static void TransformChanged(std::uint32_t slot);
    void MarkDirty(std::size_t slot);
    // Brings one slot up to date; true when its box or layer bit changed.
    bool Update(std::size_t slot, std::uint64_t now);
    void UpdateAll(std::uint64_t now);
    void Clear();

    std::vector<Renderer*> _renderers;
    std::vector<Source> _sources;
    std::vector<float> _centreX, _centreY, _centreZ, _extentX, _extentY, _extentZ;
    std::vector<std::uint32_t> _layerBits;
    std::vector<std::uint8_t> _told;
    // Slots to look at in the next refresh, each listed once while its flag is set.
    std::vector<std::uint8_t> _dirty;
    std::vector<std::uint32_t> _dirtySlots;
    std::vector<std::uint32_t> _polled;
    std::vector<std::uint32_t> _changed;
    // The mesh, filter and layer counts the bounds and layers were last looked at under.
    std::uint64_t _boundsStamp = 0, _meshChanges = 0, _layerChanges = 0;
    std::uint64_t _layout = 1;
    std::uint64_t _refreshes = 0;
    std::uint64_t _observed = 0;
    std::size_t _made = 0;
    bool _lookAtAll = true;
    bool _changedAll = true;
};

} // namespace engine
