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
// The gouge object sits 0.05 m above the ground: the floor stays above the ground plane and the
// shading, not the depth, shows the channel.
constexpr double FloorHeight = -0.04;
constexpr double LipHeight = 0.03;
// The channel is only 7 cm deep across a metre, so its normals are tilted this much more than the
// surface's, or the sun would barely tell the floor from the lips.
constexpr double ShadingDepth = 3;
// The end cap: half an ellipse, 0.25 deep, with two rows closing towards its tip.
constexpr double CapDepth = 0.25;
constexpr std::array<double, 2> CapRowAngles = {45, 70};      // degrees round the rim
constexpr std::array<double, 2> CapRowCentres = {-0.16, -0.25}; // z of each row's middle vertex

// The hill's "Sun" (pitch 50, yaw 30); the material stores the way towards it.
constexpr double SunPitch = 50;
constexpr double SunYaw = 30;

const Rgba PaleClay = FromBytes(252, 232, 212);
const Rgba Ink = FromBytes(40, 24, 18);
// Multiplies the picture into a warm dark clay against the hill's grass.
const Rgba WarmDarkClay = FromBytes(160, 106, 78);

double AcrossX(int i) { return -0.5 + static_cast<double>(i) / (Across - 1); }

// Height across the channel, t from 0 on its centre line to 1 on the lips.
double Profile(double t) { return FloorHeight + (LipHeight - FloorHeight) * (1 - Cos(Pi * t)) / 2; }
double ProfileSlope(double t) { return (LipHeight - FloorHeight) * Pi / 2 * Sin(Pi * t); }

// The groove as a height field: straight along z in the middle piece, a half bowl in the cap,
// where t is the elliptical distance from the centre of the cap's edge.
struct Surface {
    double Height = 0;
    Vec3 Normal;
};

Surface FromGradient(double t, double dtdx, double dtdz) {
    const double slope = ProfileSlope(t) * ShadingDepth;
    return {Profile(t), Normalised({-slope * dtdx, 1, -slope * dtdz})};
}

Surface MidSurface(double x) {
    const double t = std::fabs(x) / 0.5;
    return FromGradient(t, (x < 0 ? -1 : 1) / 0.5, 0);
}

Surface CapSurface(double x, double z) {
    const double a = x / 0.5;
    const double b = z / CapDepth;
    const double t = std::sqrt(a * a + b * b);
    if (t < 1e-9) {
        return FromGradient(0, 0, 0);
    }
    if (t >= 1) {
        return FromGradient(1, 0, 0);
    }
    return FromGradient(t, a / t / 0.5, b / t / CapDepth);
}

// u across the groove, v along it: one picture per metre of template z, so it repeats along v.
void AddMidRow(MeshBuilder& mesh, double z) {
    for (int i = 0; i < Across; ++i) {
        const double x = AcrossX(i);
        const Surface s = MidSurface(x);
        mesh.Add({x, s.Height, z}, s.Normal, {x + 0.5, z + 0.5});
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
    AddMidRow(mesh, -0.5);
    AddMidRow(mesh, 0.5);
    AddQuads(mesh, 0, Across);
    return mesh;
}

// The edge row at z = 0, its greatest z, then the cap towards negative z: each row's outer
// vertices on the rim, its middle bowed out towards the tip.
MeshBuilder EndPiece() {
    MeshBuilder mesh;
    for (int i = 0; i < Across; ++i) {
        const double x = AcrossX(i);
        const Surface s = CapSurface(x, 0);
        mesh.Add({x, s.Height, 0}, s.Normal, {x + 0.5, 0});
    }
    for (std::size_t r = 0; r < CapRowAngles.size(); ++r) {
        const double angle = CapRowAngles[r] * Pi / 180;
        const double rimX = 0.5 * Cos(angle);
        const double rimZ = -CapDepth * Sin(angle);
        for (int i = 0; i < Across; ++i) {
            const double u = AcrossX(i) / 0.5;
            const double x = u * rimX;
            const double z = rimZ + (CapRowCentres[r] - rimZ) * (1 - u * u);
            const Surface s = CapSurface(x, z);
            mesh.Add({x, s.Height, z}, s.Normal, {AcrossX(i) + 0.5, z});
        }
    }
    AddQuads(mesh, 0, Across);
    AddQuads(mesh, Across, 2 * Across);
    return mesh;
}

// Pressed clay: a darker, slightly greyer channel with drag lines along it, lighter pushed-up
// lips and a thin dark outline on both outer edges. Along v it only mottles faintly, and tiles.
Image GrooveTexture() {
    Rng rng(0x60D6E);
    const Noise drag(rng.Next());
    const Noise mottle(rng.Next());
    Image image(128, 64);
    const Rgba channel = Desaturate(Shade(PaleClay, 0.7), 0.2);
    const Rgba lip = Shade(PaleClay, 1.04);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / image.Width();
        const double v = (y + 0.5) / image.Height();
        const double t = std::fabs(2 * u - 1);
        Rgba colour = Mix(channel, lip, SmoothStep(0.62, 0.82, t));
        // The finger's drag: lines that run the whole length of the groove.
        colour = Shade(colour, 1 + 0.07 * drag.Tiled(u, 0, 24, 2) * (1 - SmoothStep(0.7, 0.85, t)));
        colour = Shade(colour, 1 + 0.04 * mottle.Tiled(u, v, 4, 3));
        return Mix(colour, Ink, SmoothStep(0.92, 0.97, t));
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
        .Set("_Color", Json::Numbers({WarmDarkClay.r, WarmDarkClay.g, WarmDarkClay.b, 1}))
        .Set("_LightDir", Json::Numbers({towardSun.x, towardSun.y, towardSun.z, 0}));
    out.Material("GougeMaterials/Gouge", MaterialFile("Gouge/Lit", std::move(material)));
}

std::vector<double> GougeScrapeSound() { return ScrapeLoop(); }

std::vector<double> GougeLiftSound() { return Squish(); }

} // namespace artgen
