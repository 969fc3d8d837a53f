/*
 * Makes the filter's own mesh once and returns that same one until SetSharedMesh drops it,
 * counting the swap in _meshChanges.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<engine::Mesh> MeshFilter::Mesh() {
    if (_ownMesh && _mesh != nullptr) {
        return _mesh;
    }
    _mesh = _mesh ? std::make_shared<engine::Mesh>(*_mesh) : std::make_shared<engine::Mesh>();
    _ownMesh = true;
    ++_meshChanges;
    return _mesh;
}

} // namespace engine
