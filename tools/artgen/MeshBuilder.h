#pragma once

#include "Json.h"
#include "Rgba.h"
#include "Vec3.h"

#include <cstdint>
#include <vector>

namespace artgen {

struct Uv {
    double u = 0;
    double v = 0;
};

// Collects a mesh and writes it in the engine's mesh file form. Every triangle is wound so that
// it faces the way its vertices' normals point: clockwise seen from the front, the engine's front
// face. A mesh turned inside out (an outline shell) is made by giving it inward normals.
class MeshBuilder {
public:
    std::uint32_t Add(const Vec3& position, const Vec3& normal, const Uv& uv);
    // With a vertex colour; a mesh has colours on all its vertices or on none.
    std::uint32_t Add(const Vec3& position, const Vec3& normal, const Uv& uv, const Rgba& colour);
    // Skips a triangle without area (the corners of a pole).
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners in order around the quad, either way round.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    std::size_t VertexCount() const { return _positions.size(); }
    Json ToJson() const;

private:
    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<Uv> _uvs;
    std::vector<Rgba> _colours;
    std::vector<std::uint32_t> _triangles;
};

} // namespace artgen
