/*
 * Builds the map's solid shapes as rings or grids of points joined by triangles, and its flat
 * cards as ready-made quads. The solids collect in a Shape, which can be joined to others with
 * Append and then written twice from the same data, by ToMesh as itself and by ToOutline as its
 * inked hull. Cards skip Shape and go straight into a MeshBuilder. Points on a texture seam are
 * stored twice, at the same place but with different texture coordinates.
 */
#include "WorldMapShapes.h"

#include "Maths.h"
#include "Noise.h"

#include <cmath>

namespace artgen::worldmap {

// Each call makes a new vertex, even at a place already used, so callers keep the returned index.
// Normalising here lets ToOutline push by exactly `thickness`.
std::uint32_t Shape::Add(const Vec3& position, const Vec3& normal, const Uv& uv) {
    _vertices.push_back({position, Normalised(normal), uv});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void Shape::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { _triangles.push_back({a, b, c}); }

// Split along a-c, so the corners must be given in order round the edge, in either direction.
void Shape::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Shape::Append(const Shape& other, const Vec3& offset) {
    // Has to be read before the copy: the other shape's indices count from its own vertex 0, and
    // adding this makes them point at the copies.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const ShapeVertex& v : other._vertices) {
        _vertices.push_back({v.Position + offset, v.Normal, v.Texture});
    }
    for (const auto& t : other._triangles) {
        _triangles.push_back({t[0] + first, t[1] + first, t[2] + first});
    }
}

// MeshBuilder winds each triangle to face its normals, so the order given here does not matter.
MeshBuilder Shape::ToMesh() const {
    MeshBuilder mesh;
    for (const ShapeVertex& v : _vertices) {
        mesh.Add(v.Position, v.Normal, v.Texture);
    }
    for (const auto& t : _triangles) {
        mesh.AddTriangle(t[0], t[1], t[2]);
    }
    return mesh;
}

MeshBuilder Shape::ToOutline(double thickness) const {
    MeshBuilder mesh;
    const Rgba black{0, 0, 0, 1};
    for (const ShapeVertex& v : _vertices) {
        // The push uses the outward normal, and the stored one is reversed so that MeshBuilder
        // winds the faces inwards. With back faces culled, only the hull's far side shows, as a
        // black rim round the shape.
        mesh.Add(v.Position + v.Normal * thickness, v.Normal * -1, v.Texture, black);
    }
    for (const auto& t : _triangles) {
        mesh.AddTriangle(t[0], t[1], t[2]);
    }
    return mesh;
}

// Each cube face's grid point q is pushed out from the inner box by `bevel` along q's offset from
// it, so neighbouring faces meet on the rounded edges without gaps.
Shape RoundedBox(const Vec3& size, double bevel, int steps, const BoxUv& uv) {
    // `bevel` must be above 0 and below half the shortest side, and `steps` at least 1. With a
    // bevel of 0 the corner points would have no offset to take a normal from.
    const double outer[3] = {size.x / 2, size.y / 2, size.z / 2};
    double inner[3];
    std::vector<double> lines[3];
    for (int axis = 0; axis < 3; ++axis) {
        inner[axis] = outer[axis] - bevel;
        // Grid lines on the rounded edge at even steps of up to 45 degrees, where faces meet.
        std::vector<double> out;
        for (int i = 1; i <= steps; ++i) {
            const double angle = 0.25 * Pi * i / steps;
            // The tangent spaces the lines evenly by angle once they are pushed onto the curve.
            // For a bevel of 0.1 and 2 steps the offsets are 0.041 (22.5 degrees) and 0.1 (45
            // degrees), so the last line always lies on the box's outer edge.
            out.push_back(bevel * Sin(angle) / Cos(angle));
        }
        for (int i = steps - 1; i >= 0; --i) {
            lines[axis].push_back(-inner[axis] - out[static_cast<std::size_t>(i)]);
        }
        lines[axis].push_back(-inner[axis]);
        lines[axis].push_back(inner[axis]);
        for (const double t : out) {
            lines[axis].push_back(inner[axis] + t);
        }
    }
    Shape shape;
    for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {-1.0, 1.0}) {
            const int b = (axis + 1) % 3;
            const int c = (axis + 2) % 3;
            std::vector<std::uint32_t> grid;
            for (const double qc : lines[c]) {
                for (const double qb : lines[b]) {
                    double q[3];
                    q[axis] = side * outer[axis];
                    q[b] = qb;
                    q[c] = qc;
                    // On the flat of a face only the face's own axis is clamped, so the normal
                    // points straight out and the point stays where it was. Near an edge two or
                    // three axes are clamped, which tilts the normal.
                    const Vec3 centre{Clamp(q[0], -inner[0], inner[0]), Clamp(q[1], -inner[1], inner[1]), Clamp(q[2], -inner[2], inner[2])};
                    const Vec3 normal = Normalised(Vec3{q[0], q[1], q[2]} - centre);
                    const Vec3 p = centre + normal * bevel + Vec3{0, outer[1], 0};
                    grid.push_back(shape.Add(p, normal, uv(p, normal)));
                }
            }
            const std::size_t count = lines[b].size();
            for (std::size_t i = 0; i + 1 < lines[c].size(); ++i) {
                for (std::size_t j = 0; j + 1 < count; ++j) {
                    shape.AddQuad(grid[i * count + j], grid[i * count + j + 1], grid[(i + 1) * count + j + 1], grid[(i + 1) * count + j]);
                }
            }
        }
    }
    return shape;
}

namespace {

struct ProfilePoint {
    double Radius; // as a share of the island's radius
    double Height; // metres
    double V;      // texture row
};

// From the middle of the top out over the rolled rim and down the tapering sides.
std::vector<ProfilePoint> IslandProfile(double radius, double depth) {
    std::vector<ProfilePoint> profile;
    // The rim rolls over in a quarter circle of 0.35 m.
    const double roll = 0.35 / radius;
    // These shares must rise towards the rim, so the radius has to exceed 1.4 m; at 4.5 m the last
    // is about 0.92.
    for (const double r : {0.0, 0.3, 0.55, 0.75, 1 - roll}) {
        profile.push_back({r, 0, 1 - 0.3 * r});
    }
    for (int i = 1; i <= 4; ++i) {
        const double a = 0.5 * Pi * i / 4;
        // The row ends at 0.62, the same as IslandGrassEdge in the island's picture, so the grass
        // finishes at the foot of the rolled rim. Change the two together.
        profile.push_back({1 - roll + roll * Sin(a), -0.35 * (1 - Cos(a)), 0.7 - 0.08 * i / 4});
    }
    // The sides: a bulging cone down to the rounded bottom.
    const double top = -0.35;
    const int sideSteps = 12;
    for (int i = 1; i <= sideSteps; ++i) {
        const double t = static_cast<double>(i) / sideSteps;
        const double r = 1.0 * (1 - t * t * 0.92);
        profile.push_back({r * (1 - 0.04 * Sin(Pi * t)), top - (depth + top) * t, 0.6 * (1 - t)});
    }
    // The formula leaves a share of 0.08 at t = 1, a hole 0.36 m in radius on a 4.5 m island. Zero
    // closes it to a point.
    profile.back().Radius = 0;
    return profile;
}

} // namespace

Shape Island(double radius, double depth) {
    const Noise wander(0x1514);
    const std::vector<ProfilePoint> profile = IslandProfile(radius, depth);
    constexpr int Segments = 72;
    Shape shape;
    std::vector<std::vector<std::uint32_t>> rings;
    for (std::size_t k = 0; k < profile.size(); ++k) {
        std::vector<std::uint32_t> ring;
        for (int s = 0; s <= Segments; ++s) {
            const double angle = 2 * Pi * s / Segments;
            // The remainder gives the last point of a ring the first one's wobble, so the seam
            // closes. The wobble depends on the angle alone, so all rings bulge together.
            const double wobble = 1 + 0.035 * wander.Tiled(static_cast<double>(s % Segments) / Segments, 0.5, 6, 2);
            const double r = profile[k].Radius * radius * wobble;
            const Vec3 out{Sin(angle), 0, Cos(angle)};
            // The normal from the profile's slope: across the neighbouring points.
            const ProfilePoint& before = profile[k == 0 ? 0 : k - 1];
            const ProfilePoint& after = profile[k + 1 < profile.size() ? k + 1 : k];
            const double dr = (after.Radius - before.Radius) * radius;
            const double dy = after.Height - before.Height;
            // This is the profile's slope turned a quarter: on the flat top dy is 0 and it points
            // up, while on the sides both differences are negative and it points out and down.
            Vec3 normal = k == 0 ? Vec3{0, 1, 0} : Normalised(out * (-dy) + Vec3{0, dr, 0});
            if (k + 1 == profile.size()) {
                normal = {0, -1, 0};
            }
            ring.push_back(shape.Add(out * r + Vec3{0, profile[k].Height, 0}, normal, {4.0 * s / Segments, profile[k].V}));
        }
        rings.push_back(ring);
    }
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int s = 0; s < Segments; ++s) {
            // The first and last rings are single points, so a quad there would hold a triangle
            // with no area; one triangle per segment is enough.
            if (k == 0) {
                shape.AddTriangle(rings[0][s], rings[1][s], rings[1][s + 1]);
            } else if (k + 2 == rings.size()) {
                shape.AddTriangle(rings[k][s], rings[k][s + 1], rings[k + 1][s]);
            } else {
                shape.AddQuad(rings[k][s], rings[k][s + 1], rings[k + 1][s + 1], rings[k + 1][s]);
            }
        }
    }
    return shape;
}

Shape Arch(double span, double rise, double radius) {
    constexpr int Along = 12;
    constexpr int Around = 8;
    Shape shape;
    std::vector<std::vector<std::uint32_t>> rings;
    for (int i = 0; i <= Along; ++i) {
        const double a = Pi * i / Along;
        const Vec3 centre{span / 2 * Cos(a), rise * Sin(a), 0};
        // The direction square to the ellipse, not the line from its middle, which keeps the
        // tube's section round where span / 2 and rise differ. Both divide here, so neither may be
        // 0.
        const Vec3 outward = Normalised({Cos(a) / (span / 2), Sin(a) / rise, 0});
        std::vector<std::uint32_t> ring;
        for (int j = 0; j <= Around; ++j) {
            const double b = 2 * Pi * j / Around;
            const Vec3 n = outward * Cos(b) + Vec3{0, 0, Sin(b)};
            ring.push_back(shape.Add(centre + n * radius, n, {static_cast<double>(i) / Along, static_cast<double>(j) / Around}));
        }
        rings.push_back(ring);
    }
    for (int i = 0; i < Along; ++i) {
        for (int j = 0; j < Around; ++j) {
            shape.AddQuad(rings[i][j], rings[i][j + 1], rings[i + 1][j + 1], rings[i + 1][j]);
        }
    }
    return shape;
}

MeshBuilder Card(double width, double bottom, double height, Uv from, Uv to, bool bothSides) {
    MeshBuilder mesh;
    // A viewer in front, looking along -z, has +x on the left: u runs from +x to -x.
    const double half = width / 2;
    const double top = bottom + height;
    for (const double facing : bothSides ? std::vector<double>{1, -1} : std::vector<double>{1}) {
        const Vec3 normal{0, 0, facing};
        // Seen from behind, left and right swap, so the back starts its u at -x and also reads
        // unmirrored. It needs its own vertices because its normal differs.
        const double left = facing * half;
        const auto a = mesh.Add({left, bottom, 0}, normal, {from.u, from.v});
        const auto b = mesh.Add({left, top, 0}, normal, {from.u, to.v});
        const auto c = mesh.Add({-left, top, 0}, normal, {to.u, to.v});
        const auto d = mesh.Add({-left, bottom, 0}, normal, {to.u, from.v});
        mesh.AddQuad(a, b, c, d);
    }
    return mesh;
}

MeshBuilder CrossedCards(double width, double height, Uv from, Uv to) {
    MeshBuilder mesh;
    const double half = width / 2;
    for (const bool across : {false, true}) {
        for (const double facing : {1.0, -1.0}) {
            const Vec3 normal = across ? Vec3{facing, 0, 0} : Vec3{0, 0, facing};
            // Each side starts at its own viewer's left so that no view is mirrored: +x when seen
            // from +z, and -z when seen from +x.
            const Vec3 side = across ? Vec3{0, 0, -facing * half} : Vec3{facing * half, 0, 0};
            const auto a = mesh.Add(side, normal, {from.u, from.v});
            const auto b = mesh.Add(side + Vec3{0, height, 0}, normal, {from.u, to.v});
            const auto c = mesh.Add(side * -1 + Vec3{0, height, 0}, normal, {to.u, to.v});
            const auto d = mesh.Add(side * -1, normal, {to.u, from.v});
            mesh.AddQuad(a, b, c, d);
        }
    }
    return mesh;
}

} // namespace artgen::worldmap
