#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its materials (one per submesh;
// the first for all when there are fewer).
class MeshRenderer : public Renderer {
public:
    std::optional<engine::Bounds> LocalBounds() const override;
    // The mesh's bounds stamp (0 without a mesh), which also changes with the mesh drawn.
    std::optional<std::uint64_t> LocalBoundsStamp() const override;

private:
    const engine::Mesh* DrawnMesh() const;

    // Found again whenever it reads as none, so a filter added or replaced later is picked up.
    mutable Ref<MeshFilter> _filter;
};

} // namespace engine
