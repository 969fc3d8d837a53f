#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    MeshFilter() { ++_meshChanges; }
    ~MeshFilter() override { ++_meshChanges; }

    const std::shared_ptr<engine::Mesh>& SharedMesh() const { return _mesh; }
    // Drops the own copy made by Mesh().
    void SetSharedMesh(std::shared_ptr<engine::Mesh> mesh) {
        _mesh = std::move(mesh);
        _ownMesh = false;
        ++_meshChanges;
    }
    // An own copy of the shared mesh made on first access (an empty mesh when there is none),
    // so changing it leaves the shared one alone.
    std::shared_ptr<engine::Mesh> Mesh();
    bool HasOwnMesh() const { return _ownMesh; }
    // Counts filters made and destroyed and meshes set, so that culling can tell at a glance
    // that no renderer's mesh changed.
    static std::uint64_t MeshChanges() { return _meshChanges; }

    template <engine::FieldListOf<MeshFilter> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, _mesh);
    }

private:
    static inline std::uint64_t _meshChanges = 0;

    std::shared_ptr<engine::Mesh> _mesh;

private:
    bool _ownMesh = false;
};

} // namespace engine
