/*
 * Fills, checks and empties the parallel lists of a mesh, in which one index means the same vertex
 * in Verts, Normals and UVs.
 */
#include "gouge/GougeRenderMesh.h"

#include "engine/render/Mesh.h"

namespace squelbo {

GougeRenderMesh::GougeRenderMesh() {
    Verts.reserve(MaxVerts);
    Normals.reserve(MaxVerts);
    UVs.reserve(MaxVerts);
    Triangles.reserve(MaxTrinagles);
}

GougeRenderMesh::GougeRenderMesh(const engine::Mesh& mesh)
    : Verts(mesh.Vertices()), Normals(mesh.Normals()), UVs(mesh.Uvs()), Triangles(mesh.Triangles()) {}

bool GougeRenderMesh::IsComplete(const engine::Mesh& mesh) {
    const std::size_t count = mesh.Vertices().size();
    return mesh.Normals().size() == count && mesh.Uvs().size() == count;
}

// Clearing a vector keeps its capacity, so the reserved room serves the next gouge.
void GougeRenderMesh::Clear() {
    Verts.clear();
    Normals.clear();
    UVs.clear();
    Triangles.clear();
}

} // namespace squelbo
