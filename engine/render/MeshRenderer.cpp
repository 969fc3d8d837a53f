#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::optional<engine::Bounds> MeshRenderer::LocalBounds() const {
    MeshFilter* filter = _filter.Get();
    if (filter == nullptr) {
        filter = GetComponent<MeshFilter>();
        _filter = filter;
    }
    if (filter == nullptr || filter->SharedMesh() == nullptr) {
        return std::nullopt;
    }
    return filter->SharedMesh()->GetBounds();
}

} // namespace engine
