#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<engine::Mesh> MeshFilter::Mesh() {
    if (_ownMesh && _Mesh != nullptr) {
        return _Mesh;
    }
    _Mesh = _Mesh ? std::make_shared<engine::Mesh>(*_Mesh) : std::make_shared<engine::Mesh>();
    _ownMesh = true;
    return _Mesh;
}

} // namespace engine
