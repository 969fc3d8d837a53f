/*
 * Collects vertices in parallel arrays that share one index, then joins them into triangles and
 * writes the whole as Json. Vertices come first, since the triangle calls look up positions and
 * normals by the indices Add returned. Those normals decide the winding, so callers may give
 * corners in either order.
 */
#include "MeshBuilder.h"

#include <stdexcept>
#include <utility>

namespace artgen {

std::uint32_t MeshBuilder::Add(const Vec3& position, const Vec3& normal, const Uv& uv) {
    // A plain vertex would leave the colour array shorter than the others, and ToJson reads both
    // with one index.
    if (!_colours.empty()) {
        throw std::logic_error("a mesh with vertex colours needs a colour on every vertex");
    }
    _positions.push_back(position);
    _normals.push_back(Normalised(normal));
    _uvs.push_back(uv);
    return static_cast<std::uint32_t>(_positions.size() - 1);
}

std::uint32_t MeshBuilder::Add(const Vec3& position, const Vec3& normal, const Uv& uv, const Rgba& colour) {
    // Equal sizes mean each earlier vertex brought a colour. The first passes as 0 == 0; after one
    // plain vertex 0 != 1 throws.
    if (_colours.size() != _positions.size()) {
        throw std::logic_error("a mesh with vertex colours needs a colour on every vertex");
    }
    _positions.push_back(position);
    _normals.push_back(Normalised(normal));
    _uvs.push_back(uv);
    _colours.push_back(colour);
    return static_cast<std::uint32_t>(_positions.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // In the engine's left-handed frame, Cross(b - a, c - a) points out of a triangle's front.
    const Vec3 facing = Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    // The squared length of the cross product is four times the squared area, so this drops
    // triangles under about 5e-10 in area, whose facing would be mere rounding.
    if (Dot(facing, facing) < 1e-18) {
        return;
    }
    const Vec3 wanted = _normals[a] + _normals[b] + _normals[c];
    // Exchanging two corners reverses the facing; a dot of exactly 0 keeps the order given.
    if (Dot(facing, wanted) < 0) {
        std::swap(b, c);
    }
    _triangles.insert(_triangles.end(), {a, b, c});
}

// Splits along the a-c diagonal. If two neighbouring corners coincide, one half has no area and is
// dropped, leaving a single triangle.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Json MeshBuilder::ToJson() const {
    Json vertices = Json::Array();
    Json normals = Json::Array();
    Json uvs = Json::Array();
    Json colours = Json::Array();
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        const Vec3& p = _positions[i];
        const Vec3& n = _normals[i];
        vertices.Push(Json::Numbers({p.x, p.y, p.z}));
        normals.Push(Json::Numbers({n.x, n.y, n.z}));
        uvs.Push(Json::Numbers({_uvs[i].u, _uvs[i].v}));
        if (!_colours.empty()) {
            const Rgba& c = _colours[i];
            colours.Push(Json::Numbers({c.r, c.g, c.b, c.a}));
        }
    }
    Json triangles = Json::Array();
    for (const std::uint32_t index : _triangles) {
        triangles.Push(Json::Number(index));
    }
    Json mesh = Json::Object();
    mesh.Set("vertices", std::move(vertices)).Set("normals", std::move(normals)).Set("uvs", std::move(uvs));
    if (!_colours.empty()) {
        mesh.Set("colours", std::move(colours));
    }
    mesh.Set("triangles", std::move(triangles));
    return mesh;
}

} // namespace artgen
