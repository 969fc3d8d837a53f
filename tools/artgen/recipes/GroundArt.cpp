// The hills' ground: the treadmill's clay sections, a rounded curb either side with a muted bank
// running far out beyond it, the end section with its lip, and the bottom's plain, cliff,
// scenery and rising pillars. The pictures are green; each hill's materials shift them by the
// hill's own colour.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace artgen {
namespace {

// The pictures repeat every this many metres along the hill (and across, for the strip and bank).
constexpr double TileMetres = 5;
constexpr double SectionHalfLength = 2.5;
// The end section runs on 17.5 m past its pivot, to the hill's end.
constexpr double EndSectionFarZ = 17.5;
constexpr double LipLength = 2;
constexpr double LipHeight = 0.12;
// The bank reaches past the corners of the widest hill-top view, wherever the ball is.
constexpr double BankOut = 44;
constexpr double PlainHalfWidth = 50;
constexpr double PlainLength = 40;
constexpr double CliffDrop = 30;
constexpr double PillarRadius = 0.45;
constexpr double PillarHeight = 3;
constexpr int PillarSides = 8;
constexpr double CurbWidth = 0.4;
constexpr double CurbHeight = 0.15;
constexpr double MarginWidth = 3;
constexpr double EdgeWidth = CurbWidth + MarginWidth;
constexpr double OutlineBand = 0.05;
constexpr int CurbSteps = 10;

const Rgba Grass = FromBytes(92, 168, 62);
const Rgba LightGrass = FromBytes(142, 208, 92);
const Rgba Outline = FromBytes(28, 44, 26);

struct Stroke {
    double U = 0;
    double V = 0;
    double Angle = 0;
    double Length = 0;
    double Width = 0;
    double Shade = 1;
};

struct Thumbprint {
    double U = 0;
    double V = 0;
    double Angle = 0;
    double Radius = 0;
};

// The offset from a to b on a tile that wraps at 1 both ways.
double Wrapped(double d) { return d - std::floor(d + 0.5); }

// Shade of a finger's smear: a stroke that tapers to both ends, with drag lines along it.
double StrokeShade(double u, double v, const Stroke& s) {
    const double du = Wrapped(u - s.U);
    const double dv = Wrapped(v - s.V);
    const double along = (du * Cos(s.Angle) + dv * Sin(s.Angle)) / (s.Length / 2);
    if (std::fabs(along) >= 1) {
        return 1;
    }
    const double across = -du * Sin(s.Angle) + dv * Cos(s.Angle);
    const double width = s.Width * std::sqrt(1 - along * along);
    const double weight = 1 - SmoothStep(width * 0.5, width, std::fabs(across));
    if (weight <= 0) {
        return 1;
    }
    const double drag = 1 + 0.035 * Sin(across / s.Width * 7 * Pi);
    // The pushed clay piles up a little at the stroke's far end.
    const double pile = 1 + 0.06 * SmoothStep(0.6, 0.95, along);
    return Lerp(1, s.Shade * drag * pile, weight);
}

// Ridges of a thumb pressed into the clay, in a shallow oval hollow.
double ThumbShade(double u, double v, const Thumbprint& t) {
    const double du = Wrapped(u - t.U);
    const double dv = Wrapped(v - t.V);
    const double a = (du * Cos(t.Angle) + dv * Sin(t.Angle)) / t.Radius;
    const double b = (-du * Sin(t.Angle) + dv * Cos(t.Angle)) / (t.Radius * 0.72);
    const double r = std::sqrt(a * a + b * b);
    if (r >= 1.1) {
        return 1;
    }
    const double inside = 1 - SmoothStep(0.85, 1.05, r);
    // Lit from one side: the hollow's far wall catches the light, its near wall falls in shade.
    const double wall = 0.07 * a * SmoothStep(0.3, 1.0, r);
    return 1 - inside * (0.05 + 0.06 * Sin(r * 6 * 2 * Pi) + wall);
}

// The clay of both pictures at tile coordinates (u, v): mottled, smeared, thumbed and flecked.
class ClaySurface {
public:
    explicit ClaySurface(std::uint64_t seed) : _rng(seed), _mottle(_rng.Next()), _gritSeed(_rng.Next()) {
        for (int i = 0; i < 16; ++i) {
            _strokes.push_back({_rng.Uniform(), _rng.Uniform(), _rng.Range(0, Pi), _rng.Range(0.14, 0.3),
                                _rng.Range(0.03, 0.05), _rng.Uniform() < 0.5 ? 0.93 : 1.07});
        }
        for (int i = 0; i < 6; ++i) {
            _thumbs.push_back({_rng.Uniform(), _rng.Uniform(), _rng.Range(0, Pi), _rng.Range(0.045, 0.06)});
        }
    }

    Rgba At(double u, double v, const Rgba& dark, const Rgba& light) const {
        Rgba colour = Mix(dark, light, Clamp01(0.5 + 0.9 * _mottle.Tiled(u, v, 3, 4)));
        double shade = 1;
        for (const Stroke& stroke : _strokes) {
            shade *= StrokeShade(u, v, stroke);
        }
        for (const Thumbprint& thumb : _thumbs) {
            shade *= ThumbShade(u, v, thumb);
        }
        return Shade(colour, shade * Grit(u, v));
    }

private:
    // Sparse round flecks of grit, mostly dark: at most one in each cell of a grid over the tile,
    // at a spot and size hashed from the cell, so a pixel looks only at its cell's neighbours.
    double Grit(double u, double v) const {
        constexpr int cells = 20;
        const double x = u * cells;
        const double y = v * cells;
        const auto cx = static_cast<std::int64_t>(std::floor(x));
        const auto cy = static_cast<std::int64_t>(std::floor(y));
        double shade = 1;
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                const std::int64_t gx = ((cx + dx) % cells + cells) % cells;
                const std::int64_t gy = ((cy + dy) % cells + cells) % cells;
                Rng cell(Hash(_gritSeed, gx, gy, 0));
                if (cell.Uniform() > 0.55) {
                    continue;
                }
                const double fx = cx + dx + cell.Uniform();
                const double fy = cy + dy + cell.Uniform();
                const double radius = cell.Range(0.07, 0.15);
                const double depth = cell.Uniform() < 0.8 ? -0.38 : 0.14;
                const double d = std::sqrt((x - fx) * (x - fx) + (y - fy) * (y - fy));
                shade *= 1 + depth * (1 - SmoothStep(radius * 0.6, radius, d));
            }
        }
        return shade;
    }

    Rng _rng;
    Noise _mottle;
    std::uint64_t _gritSeed;
    std::vector<Stroke> _strokes;
    std::vector<Thumbprint> _thumbs;
};

Image StripTexture() {
    const ClaySurface clay(0x6E0D57);
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        return clay.At((x + 0.5) / image.Width(), (y + 0.5) / image.Height(), Grass, LightGrass);
    });
    return image;
}

// The curb's clay and the bank's share one surface, so where the curb's picture ends the bank's
// picture goes on without a seam.
const ClaySurface& EdgeClay() {
    static const ClaySurface clay(0xC0DB5);
    return clay;
}

Rgba BankColour(double out, double along) {
    return Shade(Desaturate(EdgeClay().At(out / TileMetres, along, Grass, LightGrass), 0.55), 0.82);
}

// The edge's picture runs across from the strip's edge: its first quarter over the curb and the
// bank's first metres, finely, the rest over the bank out past the view.
constexpr double NearShare = 0.25;

double EdgeU(double out) {
    return out <= EdgeWidth ? NearShare * out / EdgeWidth
                            : NearShare + (1 - NearShare) * (out - EdgeWidth) / (BankOut - EdgeWidth);
}

double EdgeOut(double u) {
    return u <= NearShare ? EdgeWidth * u / NearShare : EdgeWidth + (BankOut - EdgeWidth) * (u - NearShare) / (1 - NearShare);
}

// Across: metres out from the strip's edge, over the curb, then the bank. Along: one tile.
Image EdgeTexture() {
    Image image(1024, 256);
    image.Paint([&](int x, int y) {
        const double out = EdgeOut((x + 0.5) / image.Width());
        const double along = (y + 0.5) / image.Height();
        if (out >= CurbWidth) {
            return BankColour(out, along);
        }
        const Rgba clayColour = EdgeClay().At(out / TileMetres, along, Grass, LightGrass);
        const double s = 2 * out / CurbWidth - 1;
        const double height = std::sqrt(std::max(0.0, 1 - s * s));
        // Rounded: flanks in shade, a light ridge along the top.
        const Rgba curb = Shade(clayColour, 0.42 + 0.2 * height + 0.12 * SmoothStep(0.75, 0.95, height));
        const double edge = std::min(out, CurbWidth - out);
        return Mix(Outline, curb, SmoothStep(OutlineBand * 0.7, OutlineBand * 1.1, edge));
    });
    return image;
}

// A flat quad on the ground from x0 to x1 and z0 to z1, its picture laid in metres from uv0.
MeshBuilder GroundQuad(double x0, double x1, double z0, double z1, Uv uv0 = {}) {
    MeshBuilder mesh;
    mesh.AddFlatQuad(0, {FlatCorner{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}},
                     [&](double x, double z) { return Uv{uv0.u + x / TileMetres, uv0.v + z / TileMetres}; });
    return mesh;
}

struct ProfilePoint {
    double Out = 0; // metres beyond the strip's edge
    double Height = 0;
    Vec3 Normal;    // x pointing away from the strip
};

// The curb's half-ellipse from its inner foot to its outer foot.
std::vector<ProfilePoint> CurbProfile(double width, double height) {
    std::vector<ProfilePoint> profile;
    const double a = width / 2;
    for (int k = 0; k <= CurbSteps; ++k) {
        const double t = Pi * k / CurbSteps;
        const double c = k == CurbSteps ? -1 : Cos(t);
        const double s = k == 0 || k == CurbSteps ? 0 : Sin(t);
        profile.push_back({a - a * c, height * s, Normalised({-height * c, a * s, 0})});
    }
    return profile;
}

// The curb and the bank from the edge's pivot out to one side (-1 left, +1 right).
MeshBuilder EdgeMesh(double side, double z0, double z1) {
    MeshBuilder mesh;
    std::vector<ProfilePoint> profile = CurbProfile(CurbWidth, CurbHeight);
    profile.push_back({CurbWidth, 0, {0, 1, 0}});
    // A vertex where the picture's two scales meet, so no face straddles them.
    profile.push_back({EdgeWidth, 0, {0, 1, 0}});
    profile.push_back({BankOut, 0, {0, 1, 0}});
    const auto vertex = [&](const ProfilePoint& p, double z) {
        return mesh.Add({side * p.Out, p.Height, z}, {side * p.Normal.x, p.Normal.y, 0}, {EdgeU(p.Out), z / TileMetres});
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        if (profile[k + 1].Out <= profile[k].Out) {
            continue; // the crease at the curb's outer foot
        }
        const auto a = vertex(profile[k], z0);
        const auto b = vertex(profile[k], z1);
        const auto c = vertex(profile[k + 1], z1);
        const auto d = vertex(profile[k + 1], z0);
        mesh.AddQuad(a, b, c, d);
    }
    return mesh;
}

// A curb laid across the hill from x0 to x1, rising from `z0` over `length` along z: the end
// section's lip and the cliff's.
MeshBuilder CrossLip(double x0, double x1, double z0, double length, double height) {
    MeshBuilder mesh;
    const std::vector<ProfilePoint> profile = CurbProfile(length, height);
    const auto vertex = [&](const ProfilePoint& p, double x) {
        // The profile's "out" runs along z here; the curb's picture across it.
        return mesh.Add({x, p.Height, z0 + p.Out}, {0, p.Normal.y, p.Normal.x},
                        {EdgeU(p.Out / length * CurbWidth), x / TileMetres});
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const auto a = vertex(profile[k], x0);
        const auto b = vertex(profile[k], x1);
        const auto c = vertex(profile[k + 1], x1);
        const auto d = vertex(profile[k + 1], x0);
        mesh.AddQuad(a, b, c, d);
    }
    return mesh;
}

// The plain's lip with the cliff face falling away beyond it, in the curb's shaded flank.
MeshBuilder CliffMesh() {
    MeshBuilder mesh = CrossLip(-PlainHalfWidth, PlainHalfWidth, PlainLength - LipLength, LipLength, LipHeight);
    const Vec3 out{0, 0, 1};
    const double flank = EdgeU(0.1 * CurbWidth);
    const auto a = mesh.Add({-PlainHalfWidth, 0, PlainLength}, out, {flank, 0});
    const auto b = mesh.Add({-PlainHalfWidth, -CliffDrop, PlainLength}, out, {flank, CliffDrop / TileMetres});
    const auto c = mesh.Add({PlainHalfWidth, -CliffDrop, PlainLength}, out, {flank * 2, CliffDrop / TileMetres});
    const auto d = mesh.Add({PlainHalfWidth, 0, PlainLength}, out, {flank * 2, 0});
    mesh.AddQuad(a, b, c, d);
    return mesh;
}

// A fluted clay post standing on its pivot: each face wears the curb's rounded picture.
MeshBuilder PillarMesh() {
    MeshBuilder mesh;
    const double across = EdgeU(CurbWidth);
    for (int k = 0; k < PillarSides; ++k) {
        const double t0 = 2 * Pi * k / PillarSides;
        const double t1 = 2 * Pi * (k + 1) / PillarSides;
        const Vec3 normal = Normalised({Cos((t0 + t1) / 2), 0, Sin((t0 + t1) / 2)});
        const Vec3 p0{PillarRadius * Cos(t0), 0, PillarRadius * Sin(t0)};
        const Vec3 p1{PillarRadius * Cos(t1), 0, PillarRadius * Sin(t1)};
        const auto a = mesh.Add(p0, normal, {0, 0});
        const auto b = mesh.Add({p0.x, PillarHeight, p0.z}, normal, {0, PillarHeight / TileMetres});
        const auto c = mesh.Add({p1.x, PillarHeight, p1.z}, normal, {across, PillarHeight / TileMetres});
        const auto d = mesh.Add(p1, normal, {across, 0});
        mesh.AddQuad(a, b, c, d);
    }
    const Vec3 up{0, 1, 0};
    const auto centre = mesh.Add({0, PillarHeight, 0}, up, {across / 2, 0.5});
    for (int k = 0; k < PillarSides; ++k) {
        const double t0 = 2 * Pi * k / PillarSides;
        const double t1 = 2 * Pi * (k + 1) / PillarSides;
        const auto a = mesh.Add({PillarRadius * Cos(t0), PillarHeight, PillarRadius * Sin(t0)}, up, {across / 2, 0.5});
        const auto b = mesh.Add({PillarRadius * Cos(t1), PillarHeight, PillarRadius * Sin(t1)}, up, {across / 2, 0.5});
        mesh.AddTriangle(centre, a, b);
    }
    return mesh;
}

// A 1 m upright card standing on its bottom middle, facing up the hill; content scales it.
MeshBuilder BillboardMesh() {
    MeshBuilder mesh;
    const Vec3 towardsCamera{0, 0, -1};
    const auto a = mesh.Add({-0.5, 0, 0}, towardsCamera, {0, 0});
    const auto b = mesh.Add({-0.5, 1, 0}, towardsCamera, {0, 1});
    const auto c = mesh.Add({0.5, 1, 0}, towardsCamera, {1, 1});
    const auto d = mesh.Add({0.5, 0, 0}, towardsCamera, {1, 0});
    mesh.AddQuad(a, b, c, d);
    return mesh;
}

// A figure's outline: its shape's edge drawn dark, cut out beyond it.
Rgba Outlined(double inside, const Rgba& fill) {
    if (inside <= -OutlineBand * 0.5) {
        return {0, 0, 0, 0};
    }
    return Mix(Outline, fill, SmoothStep(0.0, OutlineBand * 0.4, inside));
}

// A prop's 256-pixel picture: `paint(u, v)` at u across from its middle (-0.5 to 0.5) and v up
// from its bottom (0 to 1).
Image PropTexture(const std::function<Rgba(double u, double v)>& paint) {
    Image image(256, 256);
    image.Paint([&](int x, int y) { return paint((x + 0.5) / image.Width() - 0.5, 1 - (y + 0.5) / image.Height()); });
    return image;
}

// A round-topped tree: a lumpy canopy over a short trunk, lit from the upper left.
Image TreeTexture() {
    const Noise lumps(0x7EE);
    const Rgba leaf = FromBytes(70, 150, 52);
    const Rgba lightLeaf = FromBytes(150, 214, 96);
    const Rgba bark = FromBytes(120, 78, 46);
    return PropTexture([&](double u, double v) {
        const double cx = u / 0.42;
        const double cy = (v - 0.58) / 0.38;
        const double wobble = 0.08 * lumps.Tiled(u + 0.5, v, 5);
        const double canopy = 1 + wobble - std::sqrt(cx * cx + cy * cy);
        if (canopy > -OutlineBand) {
            const double light = Clamp01(0.55 - 0.35 * cx + 0.35 * cy);
            return Outlined(canopy * 0.4, Mix(leaf, lightLeaf, light * SmoothStep(0.0, 0.5, canopy)));
        }
        const double trunk = std::min({0.07 - std::fabs(u), v - 0.02, 0.4 - v});
        return Outlined(trunk, Shade(bark, 1 - 2 * u));
    });
}

// A rounded rock, flatter than it is wide, with a few cracks.
Image RockTexture() {
    const Noise grain(0x50C4);
    const Rgba stone = FromBytes(128, 118, 104);
    const Rgba lightStone = FromBytes(196, 186, 168);
    return PropTexture([&](double u, double v) {
        const double cx = u / 0.46;
        const double cy = (v - 0.02) / 0.6;
        const double r = std::sqrt(cx * cx + cy * cy);
        const double inside = (v < 0.02 ? 0.0 : 1.0) * (1 - r) + (v < 0.02 ? v - 0.02 : 0.0);
        const double light = Clamp01(0.6 - 0.4 * cx + 0.4 * cy);
        const double speckle = 1 + 0.12 * grain.Tiled(u + 0.5, v, 6, 3);
        return Outlined(inside * 0.4, Shade(Mix(stone, lightStone, light), speckle));
    });
}

Json HsvMaterial(const std::string& texture, const HillLook& hill) {
    return MaterialFile("Hsv/Plain", HueProperties(texture, hill));
}

void SharedGroundArt(Output& out) {
    const std::string meshes = "Hills/Ground/Meshes/";
    out.Texture("Hills/Ground/Textures/GroundClay", StripTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Texture("Hills/Ground/Textures/GroundEdgeClay", EdgeTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    for (const auto& [side, name] : {std::pair{-1.0, std::string("Left")}, std::pair{1.0, std::string("Right")}}) {
        out.Mesh(meshes + "Edge" + name, EdgeMesh(side, -SectionHalfLength, SectionHalfLength).ToJson());
        out.Mesh(meshes + "EndEdge" + name, EdgeMesh(side, -SectionHalfLength, EndSectionFarZ).ToJson());
    }
    // The plain starts at the end section's far end, where its picture stands half a tile on.
    out.Mesh(meshes + "BottomPlain", GroundQuad(-PlainHalfWidth, PlainHalfWidth, 0, PlainLength, {0, 0.5}).ToJson());
    out.Mesh(meshes + "Cliff", CliffMesh().ToJson());
    out.Mesh(meshes + "Pillar", PillarMesh().ToJson());
    out.Mesh("Hills/Bottom/Meshes/Billboard", BillboardMesh().ToJson());
    out.Texture("Hills/Bottom/Textures/Tree", TreeTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Texture("Hills/Bottom/Textures/Rock", RockTexture(), TextureWrap::Clamp, TextureFilter::Trilinear);
}

} // namespace

void GroundArt(Output& out, const std::vector<HillLook>& hills) {
    SharedGroundArt(out);
    for (const HillLook& hill : hills) {
        const std::string n = std::to_string(hill.Id);
        const std::string meshes = "Hills/Ground/Meshes/";
        out.Mesh(meshes + "Section" + n, GroundQuad(-hill.HalfWidth, hill.HalfWidth, -SectionHalfLength, SectionHalfLength).ToJson());
        out.Mesh(meshes + "EndSection" + n, GroundQuad(-hill.HalfWidth, hill.HalfWidth, -SectionHalfLength, EndSectionFarZ).ToJson());
        out.Mesh(meshes + "EndLip" + n,
                 CrossLip(-hill.HalfWidth, hill.HalfWidth, EndSectionFarZ - LipLength, LipLength, LipHeight).ToJson());
        out.Material("Hills/Ground/Materials/Ground" + n, HsvMaterial("Hills/Ground/Textures/GroundClay", hill));
        out.Material("Hills/Ground/Materials/GroundEdges" + n, HsvMaterial("Hills/Ground/Textures/GroundEdgeClay", hill));
        out.Material("Hills/Bottom/Materials/Tree" + n, MaterialFile("Hsv/MatrixCutout", HueProperties("Hills/Bottom/Textures/Tree", hill)));
        out.Material("Hills/Bottom/Materials/Rock" + n, MaterialFile("Hsv/MatrixCutout", HueProperties("Hills/Bottom/Textures/Rock", hill)));
    }
}

} // namespace artgen
