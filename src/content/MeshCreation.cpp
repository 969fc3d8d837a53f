#include "content/MeshCreation.h"

#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>

namespace squelbo {

using engine::Vector2;
using engine::Vector3;

void MeshCreation::CreateSingleQuad(engine::Mesh& mesh, float width, float length) {
    std::array<Vector3, 4> vertices;
    std::array<Vector2, 4> uvs;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const int k = 2 * i + j;
            vertices[k] = {width / 2 - static_cast<float>(i) * width, static_cast<float>(j) * length - length / 2, 0};
            uvs[k] = {static_cast<float>(i), static_cast<float>(j)};
        }
    }
    // Clockwise seen from local +z, which the engine draws as the front.
    constexpr std::array<std::uint32_t, 6> triangles{0, 1, 2, 2, 1, 3};
    // Nothing of an earlier shape (colours, extra vertices) survives a refill.
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetUvs(uvs);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

} // namespace squelbo
