// The avalanche: a roller of clay rubble as wide as the hill and more, a wall of dust behind it,
// the bed of rubble it leaves where the hill has gone, and the dust puffs and clay chunks it throws. Every picture is grey shading: the tint shader
// maps it onto the avalanche's two colours, so one set of pictures serves every colour it takes.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {
namespace {

const std::string Folder = "Hills/Avalanche/";
constexpr double RollerRadius = 1.5;
constexpr double RollerWidth = 16;
constexpr int RollerSegments = 40;
// The rubble picture repeats twice along the roller and once round it.
constexpr double RollerTextureRepeats = 2;
constexpr double WallWidth = 16;
constexpr double WallHeight = 6;
// Behind the front the treadmill has taken the hill away, and the game over's camera, left where
// the ball was caught, still sees several metres back once the sweep has carried the roller up
// the screen. The bed reaches past the side banks, and further back than the rolling cameras see
// from the top edge of the screen to its bottom at their furthest zoom.
constexpr double BedHalfWidth = 60;
constexpr double BedLength = 100;
// Under the hill's own ground and the flight's meadow, so it shows only where they are not.
constexpr double BedDepth = -0.1;
// The rubble's lumps, cells across and round the picture: about half a metre each way on the roller.
constexpr int LumpsAcross = 16;
constexpr int LumpsRound = 18;

Rgba Grey(double shade, double alpha = 1) { return {shade, shade, shade, alpha}; }

// The nearest and second-nearest jittered lump centres to (u, v), in cell units, on a grid that
// wraps both ways so the picture tiles; with the nearest lump's cell for its own shade.
struct Lumps {
    double Nearest = 1e9;
    double Second = 1e9;
    std::int64_t CellX = 0;
    std::int64_t CellY = 0;
};

Lumps NearestLumps(double x, double y, int cellsX, int cellsY, std::uint64_t seed) {
    Lumps found;
    const auto baseX = static_cast<std::int64_t>(std::floor(x));
    const auto baseY = static_cast<std::int64_t>(std::floor(y));
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            const std::int64_t cx = baseX + dx;
            const std::int64_t cy = baseY + dy;
            const std::int64_t wrappedX = ((cx % cellsX) + cellsX) % cellsX;
            const std::int64_t wrappedY = ((cy % cellsY) + cellsY) % cellsY;
            const std::uint64_t h = Hash(seed, wrappedX, wrappedY, 0);
            const double jitterX = 0.15 + 0.7 * static_cast<double>(h & 0xFFFF) / 65535.0;
            const double jitterY = 0.15 + 0.7 * static_cast<double>((h >> 16) & 0xFFFF) / 65535.0;
            const double ox = static_cast<double>(cx) + jitterX - x;
            const double oy = static_cast<double>(cy) + jitterY - y;
            const double distance = std::sqrt(ox * ox + oy * oy);
            if (distance < found.Nearest) {
                found.Second = found.Nearest;
                found.Nearest = distance;
                found.CellX = wrappedX;
                found.CellY = wrappedY;
            } else if (distance < found.Second) {
                found.Second = distance;
            }
        }
    }
    return found;
}

// Clay lumps packed tight, each rounded and lit from above, with dark creases between them.
Image Rubble() {
    constexpr std::uint64_t seed = 0xA7A1A;
    const Noise grain(0xA7A1B);
    Image image(512, 256);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 512;
        const double v = (y + 0.5) / 256;
        const Lumps lumps = NearestLumps(u * LumpsAcross, v * LumpsRound, LumpsAcross, LumpsRound, seed);
        const double crease = lumps.Second - lumps.Nearest;
        if (crease < 0.06) {
            return Grey(0.04);
        }
        const double own = static_cast<double>(Hash(seed, lumps.CellX, lumps.CellY, 1) & 0xFF) / 255.0;
        const double dome = 1 - SmoothStep(0.0, 0.75, lumps.Nearest);
        const double shade = 0.3 + 0.35 * own + 0.3 * dome + 0.08 * grain.Tiled(u, v, 32, 2);
        return Grey(Clamp(shade, 0.25, 1.0));
    });
    return image;
}

// Dust thick at the foot, thinning to nothing at the top, with lumps of clay in its lower half.
Image Wall() {
    const Noise billow(0xA7A2C);
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 256;
        const double up = 1 - (y + 0.5) / 256; // 0 at the foot
        const double cloud = billow.Tiled(u, up, 8, 3);
        const double alpha = 1 - SmoothStep(0.25, 1.0, up + 0.25 * cloud);
        return Grey(Clamp(0.55 + 0.3 * cloud - 0.2 * (1 - up), 0.3, 0.95), alpha);
    });
    return image;
}

// A soft round puff, light, fading at its rim.
Image Dust() {
    const Noise billow(0xA7A3D);
    Image image(64, 64);
    image.Paint([&](int x, int y) {
        const double dx = (x + 0.5) / 32 - 1;
        const double dy = (y + 0.5) / 32 - 1;
        const double radius = std::sqrt(dx * dx + dy * dy) + 0.15 * billow.Tiled((x + 0.5) / 64, (y + 0.5) / 64, 4, 2);
        const double alpha = 1 - SmoothStep(0.45, 1.0, radius);
        return Grey(0.85 - 0.2 * SmoothStep(0.0, 1.0, dy + 0.5), alpha * 0.85);
    });
    return image;
}

// A lump of clay in its dark outline, lit from the top left.
Image Chunk() {
    Image image(32, 32);
    image.Paint([](int x, int y) {
        const double dx = (x + 0.5) / 16 - 1;
        const double dy = (y + 0.5) / 16 - 1;
        const double radius = std::sqrt(dx * dx + dy * dy * 1.2);
        if (radius > 0.95) {
            return Rgba{0, 0, 0, 0};
        }
        if (radius > 0.75) {
            return Grey(0.04);
        }
        const double light = 1 - std::sqrt((dx + 0.3) * (dx + 0.3) + (dy + 0.3) * (dy + 0.3));
        return Grey(Clamp(0.4 + 0.5 * light, 0.3, 0.95));
    });
    return image;
}

// A cylinder along x about the origin: u runs along it, v once round it (so scrolling v turns
// the rubble the way the roller rolls), with its two ends capped.
MeshBuilder Roller() {
    MeshBuilder mesh;
    const double half = RollerWidth / 2;
    std::vector<std::uint32_t> left;
    std::vector<std::uint32_t> right;
    for (int i = 0; i <= RollerSegments; ++i) {
        const double angle = 2 * Pi * i / RollerSegments;
        const Vec3 normal{0, Cos(angle), Sin(angle)};
        const Vec3 rim{0, RollerRadius * Cos(angle), RollerRadius * Sin(angle)};
        const double v = static_cast<double>(i) / RollerSegments;
        left.push_back(mesh.Add({-half, rim.y, rim.z}, normal, {0, v}));
        right.push_back(mesh.Add({half, rim.y, rim.z}, normal, {RollerTextureRepeats, v}));
    }
    for (int i = 0; i < RollerSegments; ++i) {
        mesh.AddQuad(left[i], right[i], right[i + 1], left[i + 1]);
    }
    for (const double side : {-1.0, 1.0}) {
        const Vec3 normal{side, 0, 0};
        const std::uint32_t centre = mesh.Add({side * half, 0, 0}, normal, {0.5, 0.5});
        std::vector<std::uint32_t> cap;
        for (int i = 0; i <= RollerSegments; ++i) {
            const double angle = 2 * Pi * i / RollerSegments;
            cap.push_back(mesh.Add({side * half, RollerRadius * Cos(angle), RollerRadius * Sin(angle)}, normal,
                                   {0.5 + 0.1 * Cos(angle), 0.5 + 0.1 * Sin(angle)}));
        }
        for (int i = 0; i < RollerSegments; ++i) {
            mesh.AddTriangle(centre, cap[i], cap[i + 1]);
        }
    }
    return mesh;
}

// Upright, facing back up the hill towards the camera, its foot on the ground at the origin.
MeshBuilder WallQuad() {
    MeshBuilder mesh;
    const Vec3 towardsCamera{0, 0, -1};
    const double half = WallWidth / 2;
    const std::uint32_t a = mesh.Add({-half, 0, 0}, towardsCamera, {0, 0});
    const std::uint32_t b = mesh.Add({half, 0, 0}, towardsCamera, {1, 0});
    const std::uint32_t c = mesh.Add({half, WallHeight, 0}, towardsCamera, {1, 1});
    const std::uint32_t d = mesh.Add({-half, WallHeight, 0}, towardsCamera, {0, 1});
    mesh.AddQuad(a, b, c, d);
    return mesh;
}

// Flat and facing up, from the front back down the hill, its lumps the roller's size.
MeshBuilder BedQuad() {
    MeshBuilder mesh;
    const double acrossMetres = RollerWidth / RollerTextureRepeats;
    const double roundMetres = 2 * Pi * RollerRadius;
    mesh.AddFlatQuad(BedDepth,
                     {FlatCorner{-BedHalfWidth, -BedLength}, {-BedHalfWidth, 0}, {BedHalfWidth, 0}, {BedHalfWidth, -BedLength}},
                     [&](double x, double z) { return Uv{x / acrossMetres, z / roundMetres}; });
    return mesh;
}

void TintMaterial(Output& out, const std::string& name) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(Folder + "Textures/" + name));
    out.Material(Folder + "Materials/" + name, MaterialFile("Avalanche/Tint", std::move(properties)));
}

} // namespace

void AvalancheArt(Output& out) {
    out.Texture(Folder + "Textures/Rubble", Rubble(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Texture(Folder + "Textures/Wall", Wall(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture(Folder + "Textures/Dust", Dust(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture(Folder + "Textures/Chunk", Chunk(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Mesh(Folder + "Meshes/Roller", Roller().ToJson());
    out.Mesh(Folder + "Meshes/Wall", WallQuad().ToJson());
    out.Mesh(Folder + "Meshes/Bed", BedQuad().ToJson());
    for (const char* name : {"Rubble", "Wall", "Dust", "Chunk"}) {
        TintMaterial(out, name);
    }
}

} // namespace artgen
