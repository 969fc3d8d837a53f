/*
 * Fills a mesh's arrays and counts their changes: normals have a counter of their own, while
 * vertices, uvs, colours and triangles share _version. Triangle indices are kept below the vertex
 * count, since SetTriangles refuses a list that breaks this and SetVertices drops old triangles
 * that no longer fit, so vertices go in first. Setting vertices leaves bounds and normals as they
 * were until they are set or recalculated.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

// The change counters are not carried over, and the copy takes a new bounds stamp even though its
// bounds are equal.
Mesh::Mesh(const Mesh& other)
    : Asset(other.Path()), _vertices(other._vertices), _normals(other._normals), _uvs(other._uvs),
      _colours(other._colours), _triangles(other._triangles), _bounds(other._bounds), _boundsStamp(NewBoundsStamp()) {}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    // Going from 4 vertices to 3 leaves an index of 3 past the end, so the whole list goes; when
    // every old index still fits, the triangles stay.
    for (const std::uint32_t index : _triangles) {
        if (index >= _vertices.size()) {
            _triangles.clear();
            break;
        }
    }
    ++_version;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    _normals.assign(normals.begin(), normals.end());
    ++_normalsVersion;
}

void Mesh::SetUvs(std::span<const Vector2> uvs) {
    _uvs.assign(uvs.begin(), uvs.end());
    ++_version;
}

void Mesh::SetColours(std::span<const Colour> colours) {
    _colours.assign(colours.begin(), colours.end());
    ++_version;
}

bool Mesh::SetTriangles(std::span<const std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        LogError("Mesh " + Name() + ": " + std::to_string(triangles.size()) +
                 " triangle indices is not a whole number of triangles");
        return false;
    }
    // Checked in full before the assignment, so a refused list leaves the old triangles and the
    // version untouched.
    for (const std::uint32_t index : triangles) {
        if (index >= _vertices.size()) {
            LogError("Mesh " + Name() + ": triangle index " + std::to_string(index) + " is out of range (" +
                     std::to_string(_vertices.size()) + " vertices)");
            return false;
        }
    }
    _triangles.assign(triangles.begin(), triangles.end());
    ++_version;
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colours.clear();
    _triangles.clear();
    SetBounds(Bounds());
    ++_version;
    ++_normalsVersion;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        SetBounds(Bounds());
        return;
    }
    // Starts at the first vertex rather than the origin, which would otherwise be pulled into the
    // bounds of a mesh lying away from it.
    Bounds bounds(_vertices.front(), Vector3::Zero);
    for (const Vector3& vertex : _vertices) {
        bounds.Encapsulate(vertex);
    }
    SetBounds(bounds);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3::Zero);
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const Vector3& a = _vertices[_triangles[i]];
        const Vector3& b = _vertices[_triangles[i + 1]];
        const Vector3& c = _vertices[_triangles[i + 2]];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out of the front.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // The cross product is as long as twice the triangle's area, so adding it unnormalized
        // gives larger triangles more say in a shared vertex's normal.
        normals[_triangles[i]] += face;
        normals[_triangles[i + 1]] += face;
        normals[_triangles[i + 2]] += face;
    }
    for (Vector3& normal : normals) {
        normal = normal.Normalized();
    }
    _normals = std::move(normals);
    ++_normalsVersion;
}

} // namespace engine
