// The hills' ground until the treadmill lays real tiles: a clay strip per hill between two
// rounded curbs, with a muted margin beyond them. The pictures are green; each hill's
// materials shift them by the hill's own colour.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {
namespace {

// Both pictures repeat every this many metres along the hill (and across, for the strip).
constexpr double TileMetres = 5;
// The strip starts behind the start line and runs past the longest level's end.
constexpr double StartZ = -10;
constexpr double RunOutMetres = 60;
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

// Across: metres out from the strip's edge, over the curb, then the margin. Along: one tile.
Image EdgeTexture() {
    const ClaySurface clay(0xC0DB5);
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        const double out = EdgeWidth * (x + 0.5) / image.Width();
        const double along = (y + 0.5) / image.Height();
        const Rgba clayColour = clay.At(out / TileMetres, along, Grass, LightGrass);
        if (out < CurbWidth) {
            const double s = 2 * out / CurbWidth - 1;
            const double height = std::sqrt(std::max(0.0, 1 - s * s));
            // Rounded: flanks in shade, a light ridge along the top.
            const Rgba curb = Shade(clayColour, 0.42 + 0.2 * height + 0.12 * SmoothStep(0.75, 0.95, height));
            const double edge = std::min(out, CurbWidth - out);
            return Mix(Outline, curb, SmoothStep(OutlineBand * 0.7, OutlineBand * 1.1, edge));
        }
        const Rgba margin = Shade(Desaturate(clayColour, 0.55), 0.82);
        // A last dark line where the margin ends, so the edge of the world reads as drawn.
        return Mix(margin, Outline, SmoothStep(EdgeWidth - 0.06, EdgeWidth - 0.02, out));
    });
    return image;
}

MeshBuilder StripMesh(double halfWidth, double endZ) {
    MeshBuilder mesh;
    const Vec3 up{0, 1, 0};
    const auto corner = [&](double x, double z) { return mesh.Add({x, 0, z}, up, {x / TileMetres, z / TileMetres}); };
    // One statement each: the order of a call's arguments is up to the compiler.
    const auto a = corner(-halfWidth, StartZ);
    const auto b = corner(-halfWidth, endZ);
    const auto c = corner(halfWidth, endZ);
    const auto d = corner(halfWidth, StartZ);
    mesh.AddQuad(a, b, c, d);
    return mesh;
}

struct ProfilePoint {
    double Out = 0; // metres beyond the strip's edge
    double Height = 0;
    Vec3 Normal;    // x pointing away from the strip
};

// The curb's half-ellipse from its inner foot to its outer foot, then the flat margin.
std::vector<ProfilePoint> EdgeProfile() {
    std::vector<ProfilePoint> profile;
    const double a = CurbWidth / 2;
    for (int k = 0; k <= CurbSteps; ++k) {
        const double t = Pi * k / CurbSteps;
        const double c = k == CurbSteps ? -1 : Cos(t);
        const double s = k == 0 || k == CurbSteps ? 0 : Sin(t);
        profile.push_back({a - a * c, CurbHeight * s, Normalised({-CurbHeight * c, a * s, 0})});
    }
    profile.push_back({CurbWidth, 0, {0, 1, 0}});
    profile.push_back({EdgeWidth, 0, {0, 1, 0}});
    return profile;
}

MeshBuilder EdgesMesh(double halfWidth, double endZ) {
    MeshBuilder mesh;
    const std::vector<ProfilePoint> profile = EdgeProfile();
    for (const double side : {-1.0, 1.0}) {
        const auto vertex = [&](const ProfilePoint& p, double z) {
            return mesh.Add({side * (halfWidth + p.Out), p.Height, z}, {side * p.Normal.x, p.Normal.y, 0},
                            {p.Out / EdgeWidth, z / TileMetres});
        };
        for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
            if (profile[k + 1].Out <= profile[k].Out) {
                continue; // the crease at the curb's outer foot
            }
            const auto a = vertex(profile[k], StartZ);
            const auto b = vertex(profile[k], endZ);
            const auto c = vertex(profile[k + 1], endZ);
            const auto d = vertex(profile[k + 1], StartZ);
            mesh.AddQuad(a, b, c, d);
        }
    }
    return mesh;
}

Json HsvMaterial(const std::string& texture, const HillLook& hill) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture))
        .Set("_HueShift", Json::Number(hill.Hue))
        .Set("_Sat", Json::Number(hill.Saturation))
        .Set("_Val", Json::Number(hill.Value));
    return MaterialFile("Hsv/Plain", std::move(properties));
}

} // namespace

void GroundArt(Output& out, const std::vector<HillLook>& hills) {
    out.Texture("Hills/Ground/Textures/GroundClay", StripTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Texture("Hills/Ground/Textures/GroundEdgeClay", EdgeTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    for (const HillLook& hill : hills) {
        const std::string n = std::to_string(hill.Id);
        const double endZ = hill.LongestLength + RunOutMetres;
        out.Mesh("Hills/Ground/Meshes/GroundStrip" + n, StripMesh(hill.HalfWidth, endZ).ToJson());
        out.Mesh("Hills/Ground/Meshes/GroundEdges" + n, EdgesMesh(hill.HalfWidth, endZ).ToJson());
        out.Material("Hills/Ground/Materials/Ground" + n, HsvMaterial("Hills/Ground/Textures/GroundClay", hill));
        out.Material("Hills/Ground/Materials/GroundEdges" + n, HsvMaterial("Hills/Ground/Textures/GroundEdgeClay", hill));
    }
}

} // namespace artgen
