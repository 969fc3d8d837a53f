#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its materials (one per submesh;
// the first for all when there are fewer).
class MeshRenderer : public Renderer {
public:
    std::optional<engine::Bounds> LocalBounds() const override;

private:
    // Found again whenever it reads as none, so a filter added or replaced later is picked up.
    mutable Ref<MeshFilter> _filter;
};

} // namespace engine
