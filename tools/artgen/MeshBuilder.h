#pragma once

#include "Json.h"
#include "Rgba.h"
#include "Vec3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

struct Uv {
    double u = 0;
    double v = 0;
};

// A corner of a quad lying on the ground, in metres across (x) and down the hill (z).
struct FlatCorner {
    double X = 0;
    double Z = 0;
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
    // A quad lying flat at height y and facing up, through its corners in order; uvAt(x, z) gives
    // each corner's uv. The corners are added one by one, in the order given.
    template <class UvAt>
    void AddFlatQuad(double y, const std::array<FlatCorner, 4>& corners, UvAt&& uvAt) {
        const Vec3 up{0, 1, 0};
        std::array<std::uint32_t, 4> at{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            at[i] = Add({corners[i].X, y, corners[i].Z}, up, uvAt(corners[i].X, corners[i].Z));
        }
        AddQuad(at[0], at[1], at[2], at[3]);
    }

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
