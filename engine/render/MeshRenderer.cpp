/*
 * Answers a renderer's bounds questions from the mesh of the MeshFilter on the same object, looked
 * up through DrawnMesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::optional<engine::Bounds> MeshRenderer::LocalBounds() const {
    const engine::Mesh* mesh = DrawnMesh();
    if (mesh == nullptr) {
        return std::nullopt;
    }
    return mesh->GetBounds();
}

std::optional<std::uint64_t> MeshRenderer::LocalBoundsStamp() const {
    const engine::Mesh* mesh = DrawnMesh();
    return mesh != nullptr ? mesh->BoundsStamp() : 0;
}

const engine::Mesh* MeshRenderer::DrawnMesh() const {
    MeshFilter* filter = _filter.Get();
    if (filter == nullptr) {
        filter = GetComponent<MeshFilter>();
        _filter = filter;
    }
    // The pointer owns nothing; both callers use it at once and do not keep it.
    return filter != nullptr ? filter->SharedMesh().get() : nullptr;
}

} // namespace engine
