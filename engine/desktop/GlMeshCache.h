#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::desktop {

// A vertex built on the CPU each frame (widgets, text, particles).
struct StreamVertex {
    float Position[3];
    float Uv[2];
    float Colour[4];
};

// GL buffers for the engine's meshes, uploaded on first use and again when the mesh's version
// moves (only the normals when only they changed), plus one streaming buffer for geometry made
// each frame. Attributes: 0 position, 1 normal, 2 uv, 3 colour; a mesh without normals, uvs or
// colours reads (0, 0, -1), (0, 0) and white.
class GlMeshCache {
public:
    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Issues one draw call; false (nothing drawn) for an empty mesh.
    bool Draw(const std::shared_ptr<Mesh>& mesh);
    bool DrawStream(std::span<const StreamVertex> vertices, std::span<const std::uint32_t> indices);
    int UploadCount() const { return _uploads; }

private:
    struct Buffers {
        std::weak_ptr<const Mesh> Source;
        unsigned Vao = 0;
        unsigned Vbo[4] = {}; // position, normal, uv, colour
        unsigned Ebo = 0;
        std::uint64_t Version = 0;
        std::uint64_t NormalsVersion = 0;
        int IndexCount = 0;
    };

    Buffers& Resolve(const std::shared_ptr<Mesh>& mesh);
    void Upload(Buffers& buffers, const Mesh& mesh, bool normalsOnly);
    static void Release(Buffers& buffers);

    std::unordered_map<const Mesh*, Buffers> _meshes;
    unsigned _streamVao = 0;
    unsigned _streamVbo = 0;
    unsigned _streamEbo = 0;
    int _uploads = 0;
};

} // namespace engine::desktop
