/*
 * Keeps meshes in GL buffers and draws them, along with geometry that is sent anew at each call.
 * Draw finds the mesh's entry by address through Resolve, which uploads what is out of date, then
 * binds its vertex array and draws. DrawStream refills one shared pair of buffers whose attribute
 * layout the constructor fixed. The GL context has to be current from construction to destruction.
 * The define comes before the GL header, which declares its functions only when it is set.
 */
#define GL_GLEXT_PROTOTYPES
#include "engine/desktop/GlMeshCache.h"

#include "engine/render/Mesh.h"

#include <GL/glcorearb.h>

#include <cstddef>

namespace engine::desktop {
namespace {

// Replaces the buffer's whole store and leaves it bound. The elements must be tightly packed
// floats, because Attribute reads them with stride 0.
template <class T>
void Fill(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

// Points an attribute at a buffer, or leaves it reading the context's constant when the mesh
// lacks the data.
void Attribute(GLuint index, GLuint buffer, bool present, int components) {
    if (!present) {
        glDisableVertexAttribArray(index);
        return;
    }
    // glVertexAttribPointer records the buffer bound at that moment, so the binding comes first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

constexpr float NoNormal[4] = {0, 0, -1, 0};
constexpr float NoUv[4] = {0, 0, 0, 0};
constexpr float White[4] = {1, 1, 1, 1};

} // namespace

GlMeshCache::GlMeshCache() {
    // Constant attribute values are context state, not VAO state: set once for all meshes.
    glVertexAttrib4fv(1, NoNormal);
    glVertexAttrib4fv(2, NoUv);
    glVertexAttrib4fv(3, White);
    glGenVertexArrays(1, &_streamVao);
    glGenBuffers(1, &_streamVbo);
    glGenBuffers(1, &_streamEbo);
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    // The vertex array remembers this index buffer, so DrawStream binds the array and need not
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _streamEbo);
    // Nine floats, 36 bytes: the position at 0, the uv at 12 and the colour at 20. There is no
    // normal, so attribute 1 stays off and reads its constant.
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, Position)));
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, Uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, Colour)));
    glBindVertexArray(0);
}

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, buffers] : _meshes) {
        Release(buffers);
    }
    glDeleteBuffers(1, &_streamVbo);
    glDeleteBuffers(1, &_streamEbo);
    glDeleteVertexArrays(1, &_streamVao);
}

// Leaves the old names in the struct, so the caller has to drop the entry afterwards.
void GlMeshCache::Release(Buffers& buffers) {
    glDeleteBuffers(4, buffers.Vbo);
    glDeleteBuffers(1, &buffers.Ebo);
    glDeleteVertexArrays(1, &buffers.Vao);
}

void GlMeshCache::Upload(Buffers& buffers, const Mesh& mesh, bool normalsOnly) {
    ++_uploads;
    glBindVertexArray(buffers.Vao);
    // A count that differs from the vertices is treated as no data: 3 normals for 4 vertices would
    // let the draw read past the buffer's end.
    const bool hasNormals = mesh.Normals().size() == mesh.Vertices().size();
    if (hasNormals) {
        Fill(buffers.Vbo[1], mesh.Normals());
    }
    // Attribute state belongs to the VAO, so a normals-only change still sets it again.
    Attribute(1, buffers.Vbo[1], hasNormals, 3);
    // Set by a full upload too, so that the next Resolve does not send the same normals again.
    buffers.NormalsVersion = mesh.NormalsVersion();
    if (!normalsOnly) {
        Fill(buffers.Vbo[0], mesh.Vertices());
        Attribute(0, buffers.Vbo[0], true, 3);
        const bool hasUvs = mesh.Uvs().size() == mesh.Vertices().size();
        if (hasUvs) {
            Fill(buffers.Vbo[2], mesh.Uvs());
        }
        Attribute(2, buffers.Vbo[2], hasUvs, 2);
        const bool hasColours = mesh.Colours().size() == mesh.Vertices().size();
        if (hasColours) {
            Fill(buffers.Vbo[3], mesh.Colours());
        }
        Attribute(3, buffers.Vbo[3], hasColours, 4);
        // Needs the mesh's vertex array bound, as the index buffer binding is stored in it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(std::uint32_t)),
                     mesh.Triangles().data(), GL_STATIC_DRAW);
        buffers.IndexCount = static_cast<int>(mesh.Triangles().size());
        buffers.Version = mesh.Version();
    }
    glBindVertexArray(0);
}

// Returns the mesh's entry with its buffers up to date. The weak reference tells a live mesh from
// a new one at the same address, whose version numbers could match by chance.
GlMeshCache::Buffers& GlMeshCache::Resolve(const std::shared_ptr<Mesh>& mesh) {
    auto found = _meshes.find(mesh.get());
    if (found != _meshes.end() && found->second.Source.expired()) {
        // Another mesh took the address of a freed one.
        Release(found->second);
        _meshes.erase(found);
        found = _meshes.end();
    }
    if (found == _meshes.end()) {
        Buffers made;
        made.Source = mesh;
        glGenVertexArrays(1, &made.Vao);
        glGenBuffers(4, made.Vbo);
        glGenBuffers(1, &made.Ebo);
        Buffers& slot = _meshes.emplace(mesh.get(), made).first->second;
        Upload(slot, *mesh, false);
        return slot;
    }
    Buffers& buffers = found->second;
    // The full check comes first because a full upload includes the normals.
    if (buffers.Version != mesh->Version()) {
        Upload(buffers, *mesh, false);
    } else if (buffers.NormalsVersion != mesh->NormalsVersion()) {
        Upload(buffers, *mesh, true);
    }
    return buffers;
}

bool GlMeshCache::Draw(const std::shared_ptr<Mesh>& mesh) {
    if (mesh == nullptr || mesh->TriangleCount() == 0) {
        return false;
    }
    const Buffers& buffers = Resolve(mesh);
    glBindVertexArray(buffers.Vao);
    glDrawElements(GL_TRIANGLES, buffers.IndexCount, GL_UNSIGNED_INT, nullptr);
    return true;
}

// Three indices make a triangle, each index below the vertex count. Both spans are copied into GL
// buffers, so the caller may reuse its memory on return.
bool GlMeshCache::DrawStream(std::span<const StreamVertex> vertices, std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) {
        return false;
    }
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    // Orphaning: a fresh store each time, so the driver never waits for the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    return true;
}

} // namespace engine::desktop
