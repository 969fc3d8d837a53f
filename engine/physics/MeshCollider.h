#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleTree.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace engine {

// A triangle mesh for ray casts only (no overlaps): hits are exact points on front faces.
// Without a mesh of its own it takes its MeshFilter's when created, so one added at run time
// matches what the object shows.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    void OnCreate() override;

    Bounds WorldBounds() const override;
    std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) const override;

    template <engine::FieldListOf<MeshCollider> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, _mesh);
    }

private:
    // Rebuilt when the mesh or its version changes; its bounds come from the vertices rather
    // than the mesh's stored bounds, which code may leave stale.
    const TriangleTree& Tree() const;

    // The world matrix and its inverse, kept until the transform or a parent's changes: a
    // cursor ray a frame over still buttons does no matrix maths.
    struct Placement {
        Matrix4x4 ToWorld;
        Matrix4x4 ToLocal;
        float Determinant = 0;
        std::uint64_t Stamp = 0;
        bool Known = false;
    };
    const Placement& Placed() const;

    std::shared_ptr<Mesh> _mesh;

private:
    mutable const Mesh* _treeMesh = nullptr;
    mutable std::uint64_t _treeVersion = 0;
    mutable TriangleTree _tree;
    mutable Placement _placement;
};

} // namespace engine
