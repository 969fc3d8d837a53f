// The groove a finger draws in the hill: the two mesh pieces the game stitches along a stroke (a
// middle piece laid at every sample, an end piece capping both ends), their pressed-clay picture
// and material, and the scrape while drawing and the squish on lifting.
#include "ClaySounds.h"
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"
#include "SoundKit.h"

#include <array>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

// Vertices across the groove. The game stitches neighbouring pieces vertex to vertex along their
// edges, so every edge row has these same x positions.
constexpr int Across = 7;
// The gouge object sits 0.05 m above the ground. Across the groove, from its centre line out: a
// floor pressed down to 1 cm above the ground, a wall up to the clay pushed aside into a lip, and
// the lip's outer side falling back to the ground, so the channel sits in the hill rather than
// on it.
constexpr double FloorHeight = -0.04;
constexpr double LipHeight = 0.03;
constexpr double EdgeHeight = -0.04;
constexpr double FloorEnd = 0.12; // t where the wall starts
constexpr double Crest = 0.68;    // t of the lip's top
// The channel is only 7 cm deep across a metre, so its normals are tilted this much more than
// the surface's, or the sun would barely tell the floor from the walls and lips.
constexpr double ShadingDepth = 5;
// The end cap: the channel narrowing over 0.25 m to a rounded tip, its floor rising to the lips.
constexpr double CapDepth = 0.25;
constexpr std::array<double, 2> CapRowEdges = {-0.14, -0.215};  // z of each row's outer vertices
constexpr std::array<double, 2> CapRowCentres = {-0.17, -0.25}; // z of each row's middle vertex

// The hill's "Sun" (pitch 50, yaw 30); the material stores the way towards it.
constexpr double SunPitch = 50;
constexpr double SunYaw = 30;

const Rgba PaleClay = FromBytes(252, 232, 212);
const Rgba Ink = FromBytes(40, 24, 18);
// Multiplies the picture into a warm clay against the hill's grass.
const Rgba WarmClay = FromBytes(178, 118, 86);

double AcrossX(int i) { return -0.5 + static_cast<double>(i) / (Across - 1); }

// Height across the groove, t from 0 on its centre line to 1 on its outer edges (a little past
// them for the slopes there); `rise` lifts the floor and wall towards the lip's height, closing
// the channel at its ends.
double Profile(double t, double rise) {
    if (t >= Crest) {
        return LipHeight + (EdgeHeight - LipHeight) * (1 - Cos(Pi / 2 * (t - Crest) / (1 - Crest)));
    }
    const double wall = t <= FloorEnd ? 0 : (1 - Cos(Pi * (t - FloorEnd) / (Crest - FloorEnd))) / 2;
    const double inside = FloorHeight + (LipHeight - FloorHeight) * wall;
    return inside + (LipHeight - inside) * rise;
}

// The groove as a height field over the piece's x and z: straight along z in the middle piece; in
// the cap the channel narrows along an ellipse and its floor rises with the square of the depth.
struct Field {
    double HalfWidth(double z) const {
        if (!Cap) {
            return 0.5;
        }
        // A little deeper than the cap, so the tip keeps a width to divide by.
        const double d = z / (CapDepth * 1.08);
        return 0.5 * std::sqrt(1 - d * d);
    }
    double Height(double x, double z) const {
        const double rise = Cap ? (z / CapDepth) * (z / CapDepth) : 0;
        return Profile(std::fabs(x) / HalfWidth(z), rise);
    }
    bool Cap = false;
};

struct Surface {
    Vec3 Position;
    Vec3 Normal;
};

// The vertex a u (-1 to 1 across) along the row at z, its normal from the field's slope across.
// Only across: the game lays the groove's last end mirrored along z with these same normals, so
// a slope along z would light one end as if it faced the other way.
Surface At(const Field& field, double u, double z) {
    const double x = u * field.HalfWidth(z);
    constexpr double h = 1e-4;
    const double dx = (field.Height(x + h, z) - field.Height(x - h, z)) / (2 * h);
    return {{x, field.Height(x, z), z}, Normalised({-ShadingDepth * dx, 1, 0})};
}

// u across the groove, v along it: one picture per metre of template z, so it repeats along v.
// Each vertex of a row keeps its place in the profile, so the picture's floor, walls and lips
// follow the cap's narrowing.
void AddRow(MeshBuilder& mesh, const Field& field, double edgeZ, double centreZ) {
    for (int i = 0; i < Across; ++i) {
        const double u = AcrossX(i) / 0.5;
        const double z = edgeZ + (centreZ - edgeZ) * (1 - u * u);
        const Surface s = At(field, u, z);
        mesh.Add(s.Position, s.Normal, {AcrossX(i) + 0.5, z + (field.Cap ? 0 : 0.5)});
    }
}

void AddQuads(MeshBuilder& mesh, std::uint32_t row, std::uint32_t next) {
    for (std::uint32_t i = 0; i + 1 < Across; ++i) {
        mesh.AddQuad(row + i, row + i + 1, next + i + 1, next + i);
    }
}

// Rows at z = -0.5 and +0.5: its edges meet the neighbouring pieces and nothing else lies there.
MeshBuilder MidPiece() {
    MeshBuilder mesh;
    const Field straight;
    AddRow(mesh, straight, -0.5, -0.5);
    AddRow(mesh, straight, 0.5, 0.5);
    AddQuads(mesh, 0, Across);
    return mesh;
}

// The edge row at z = 0, its greatest z, then the cap towards negative z: each row narrower, its
// middle bowed out towards the tip.
MeshBuilder EndPiece() {
    MeshBuilder mesh;
    const Field cap{.Cap = true};
    AddRow(mesh, cap, 0, 0);
    for (std::size_t r = 0; r < CapRowEdges.size(); ++r) {
        AddRow(mesh, cap, CapRowEdges[r], CapRowCentres[r]);
    }
    AddQuads(mesh, 0, Across);
    AddQuads(mesh, Across, 2 * Across);
    return mesh;
}

// Pressed clay, across u: a dark floor smoothed by the finger with faint drag lines along it,
// shadowed where it meets the walls, the walls lightening up to the pale clay pushed aside into
// the lips, and their outer sides settling back with a soft line where they meet the grass.
// Along v it only mottles faintly, and tiles.
Image GrooveTexture() {
    Rng rng(0x60D6E);
    const Noise drag(rng.Next());
    const Noise mottle(rng.Next());
    Image image(128, 64);
    const Rgba floorClay = Desaturate(Shade(PaleClay, 0.5), 0.15);
    const Rgba lip = Shade(PaleClay, 1.06);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / image.Width();
        const double v = (y + 0.5) / image.Height();
        const double t = std::fabs(2 * u - 1);
        Rgba colour = Mix(floorClay, lip, SmoothStep(0.36, 0.66, t));
        // The floor darkens into the foot of the walls, where less light reaches.
        colour = Shade(colour, 1 - 0.15 * SmoothStep(0.2, 0.36, t) * (1 - SmoothStep(0.36, 0.52, t)));
        // The finger's drag: fine lines that run the whole length of the floor.
        colour = Shade(colour, 1 + 0.05 * drag.Tiled(u, 0, 40, 2) * (1 - SmoothStep(0.36, 0.5, t)));
        colour = Shade(colour, 1 + 0.04 * mottle.Tiled(u, v, 4, 3));
        // The lip's top catches the light as a paler rim before its outer side settles.
        colour = Shade(colour, 1 + 0.06 * SmoothStep(0.64, 0.72, t) * (1 - SmoothStep(0.76, 0.84, t)));
        colour = Shade(colour, 1 - 0.08 * SmoothStep(0.82, 0.96, t));
        return Mix(colour, Ink, 0.3 * SmoothStep(0.95, 1, t));
    });
    return image;
}

constexpr double Rate = Output::SampleRate;

// White noise through two low-pass poles at `high` less its own low pass at `low`: a band.
std::vector<double> BandNoise(Rng& rng, std::size_t count, double low, double high) {
    const double a = LowPassCoefficient(high);
    const double b = LowPassCoefficient(low);
    double first = 0, second = 0, floor = 0;
    std::vector<double> samples;
    samples.reserve(count);
    constexpr std::size_t warmUp = 2205;
    for (std::size_t i = 0; i < count + warmUp; ++i) {
        first += a * (rng.Range(-1, 1) - first);
        second += a * (first - second);
        floor += b * (second - floor);
        if (i >= warmUp) {
            samples.push_back(second - floor);
        }
    }
    return samples;
}

// A second of clay scraped under a fingertip, seamless end to start: the drag's flutter makes
// whole cycles in the second, with soft crackles of grit.
std::vector<double> ScrapeLoop() {
    Rng rng(0x5C2A9E);
    const std::vector<double> noise = BandNoise(rng, 2 * static_cast<std::size_t>(Rate), 600, 1500);
    std::vector<double> loop = CrossFadedLoop(
        noise,
        [](double seconds) { return 1 + 0.25 * Sin(2 * Pi * 7 * seconds) + 0.1 * Sin(2 * Pi * 13 * seconds); }, 0.4);
    AddCrackles(loop, rng, {3000, 24, 30, 120, 0.04, 0.12, 5.0});
    return loop;
}

// The fingertip leaving wet clay.
std::vector<double> Squish() { return MakeSquelch({0.2, 480, 150, 1800, 0.004, 0.01, 4, 0.3, 45, 0.4, 1.2, 0.02, 0.7, 0x5901C4}); }

} // namespace

void GougeArt(Output& out) {
    out.Mesh("GougeModels/Meshes/GougeMid2", MidPiece().ToJson());
    out.Mesh("GougeModels/Meshes/GougeEnd", EndPiece().ToJson());
    out.Texture("GougeMaterials/Textures/Groove", GrooveTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);

    const Vec3 towardSun = LightDirection(SunPitch, SunYaw) * -1;
    Json material = Json::Object();
    material.Set("_MainTex", AssetRef("GougeMaterials/Textures/Groove"))
        .Set("_Color", Json::Numbers({WarmClay.r, WarmClay.g, WarmClay.b, 1}))
        .Set("_LightDir", Json::Numbers({towardSun.x, towardSun.y, towardSun.z, 0}));
    out.Material("GougeMaterials/Gouge", MaterialFile("Gouge/Lit", std::move(material)));
}

std::vector<double> GougeScrapeSound() { return ScrapeLoop(); }

std::vector<double> GougeLiftSound() { return Squish(); }

} // namespace artgen
