#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Mesh;
}

namespace squelbo {

// A mesh as plain lists: a gouge template's copy, and the staging mesh every gouge is stitched in.
class GougeRenderMesh {
public:
    // What one gouge may draw: the vertices and the triangle indices (not triangles).
    static constexpr int MaxVerts = 376;
    static constexpr int MaxTrinagles = 1926;

    // Empty, with room for a whole gouge, so stitching one never allocates.
    GougeRenderMesh();
    // A copy of an engine mesh that has a normal and a texture coordinate for every vertex.
    explicit GougeRenderMesh(const engine::Mesh& mesh);

    // True when the mesh has a normal and a texture coordinate for every vertex, as a copy needs.
    static bool IsComplete(const engine::Mesh& mesh);

    int VertexCount() const { return static_cast<int>(Verts.size()); }
    // Indices, three per triangle.
    int TriangleCount() const { return static_cast<int>(Triangles.size()); }
    void Clear();

    std::vector<engine::Vector3> Verts;
    std::vector<engine::Vector3> Normals;
    std::vector<engine::Vector2> UVs;
    std::vector<std::uint32_t> Triangles;
};

} // namespace squelbo
