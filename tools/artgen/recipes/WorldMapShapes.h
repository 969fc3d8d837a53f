#pragma once

// The world map's solid shapes, kept as vertices and triangles so that each can be written as
// itself or as its bold outline: an inverted hull, pushed out along the normals and inked black.
#include "MeshBuilder.h"
#include "Vec3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace artgen::worldmap {

struct ShapeVertex {
    Vec3 Position;
    Vec3 Normal;
    Uv Texture;
};

class Shape {
public:
    std::uint32_t Add(const Vec3& position, const Vec3& normal, const Uv& uv);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Another shape moved by `offset`.
    void Append(const Shape& other, const Vec3& offset);

    MeshBuilder ToMesh() const;
    // Facing inwards, `thickness` out from the surface, black on every vertex.
    MeshBuilder ToOutline(double thickness) const;
    std::size_t TriangleCount() const { return _triangles.size(); }

private:
    std::vector<ShapeVertex> _vertices;
    std::vector<std::array<std::uint32_t, 3>> _triangles;
};

// Texture coordinates for a point of a box with its normal.
using BoxUv = std::function<Uv(const Vec3& position, const Vec3& normal)>;

// A box `size` across with every edge rounded by `bevel`, standing on y = 0, centred in x and z;
// `steps` grid lines across each rounded edge.
Shape RoundedBox(const Vec3& size, double bevel, int steps, const BoxUv& uv);

// The island: a round clay cake `radius` across its flat top (at y = 0), its rim rolled over and
// its sides tapering down to a rounded bottom `depth` below, the rim wandering by a few percent.
Shape Island(double radius, double depth);

// A tube of `radius` along an arch `span` wide and `rise` high, standing on y = 0 in the xy plane.
Shape Arch(double span, double rise, double radius);

// A standing quad facing +z, `width` by `height` from y = `bottom`, showing the picture's rectangle
// from (u0, v0) to (u1, v1) unmirrored to a viewer in front; `bothSides` adds its back.
MeshBuilder Card(double width, double bottom, double height, Uv from, Uv to, bool bothSides);
// Two cards crossed at right angles, both sides of each, so it reads from every turn of the island.
MeshBuilder CrossedCards(double width, double height, Uv from, Uv to);

} // namespace artgen::worldmap
