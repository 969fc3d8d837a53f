#pragma once

namespace engine {
class Mesh;
}

namespace squelbo {

// Builders of small generated meshes.
class MeshCreation {
public:
    MeshCreation() = delete;

    // One quad in the local XY plane centred on the origin, width along x and length along y, its front
    // face towards local +z (so it faces a camera after LookAt). Vertex k = 2i + j lies at
    // (width/2 - i*width, j*length - length/2, 0) with uv (i, j).
    static void CreateSingleQuad(engine::Mesh& mesh, float width, float length);
};

} // namespace squelbo
