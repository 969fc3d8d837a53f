// The power-ups' look and sound: the flame's flip-book and its ember, the shrink's glowing ring,
// the clay jacket's shell, the splat finger's splat, the launcher's pill, and the flame's roar.
#include "ClaySounds.h"
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"
#include "SoundKit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace artgen {
namespace {

constexpr double Rate = Output::SampleRate;
constexpr int FlameTiles = 4;
constexpr int FlameTile = 64;
// The ball's model radius; the jacket sits just outside it, over the outline.
constexpr double BallRadius = 0.25;
constexpr double JacketScale = 1.1;
constexpr double OutlineScale = 1.07;
constexpr int RingSegments = 48;
constexpr double PillLength = 0.6;
constexpr double PillRadius = 0.15;

const Rgba Outline = FromBytes(40, 22, 16);
// Tinted pictures keep a red base, so a hue shift means the same on every one of them.
const Rgba RedClay = FromBytes(206, 52, 44);
const Rgba PaleRedClay = FromBytes(236, 110, 92);
const Rgba JacketClay = FromBytes(196, 120, 70);
const Rgba PaleJacketClay = FromBytes(226, 160, 104);

// ---- pictures ----------------------------------------------------------------------------

// One tongue of flame in a tile: a teardrop whose tip sways and stretches with the frame, white
// hot at its root and deep orange at its edge, in a dark outline.
Rgba FlamePixel(double x, double y, int frame, const Noise& lick) {
    const double phase = 2 * Pi * frame / (FlameTiles * FlameTiles);
    const double height = 0.78 + 0.08 * Sin(phase * 2);
    const double rawUp = (0.86 - y) / height; // 0 at the root, 1 at the tip
    // Below the root the flame's base rounds off.
    constexpr double base = 0.1;
    if (rawUp < -base || rawUp > 1) {
        return {0, 0, 0, 0};
    }
    const double below = std::min(rawUp, 0.0) / base;
    const double up = std::max(rawUp, 0.0);
    const double sway = 0.12 * up * up * Sin(phase + up * 3);
    const double wobble = 0.05 * lick.Tiled(x * 0.5 + frame * 0.0625, up * 0.5, 4, 2);
    const double halfWidth =
        (0.3 * Sin(Pi * std::sqrt(1 - up) * 0.5 + 0.15) * (1 - up * 0.6) + wobble) * std::sqrt(1 - below * below);
    const double across = std::fabs(x - 0.5 - sway) / std::max(halfWidth, 0.01);
    if (across > 1.12) {
        return {0, 0, 0, 0};
    }
    if (across > 1) {
        return Outline;
    }
    const double heat = (1 - across) * (1 - up * 0.8);
    Rgba colour = Mix(FromBytes(230, 70, 20), FromBytes(255, 180, 40), SmoothStep(0.1, 0.5, heat));
    return Mix(colour, FromBytes(255, 248, 200), SmoothStep(0.45, 0.8, heat));
}

Image FlameSheet() {
    const Noise lick(0xF1A3E);
    Image image(FlameTiles * FlameTile, FlameTiles * FlameTile);
    image.Paint([&](int x, int y) {
        const int frame = (y / FlameTile) * FlameTiles + x / FlameTile;
        const double u = (x % FlameTile + 0.5) / FlameTile;
        const double v = (y % FlameTile + 0.5) / FlameTile;
        return FlamePixel(u, v, frame, lick);
    });
    return image;
}

// A soft glowing speck, bright at its heart.
Image Ember() {
    Image image(32, 32);
    image.Paint([](int x, int y) {
        const double dx = (x + 0.5) / 16 - 1;
        const double dy = (y + 0.5) / 16 - 1;
        const double glow = 1 - SmoothStep(0.0, 1.0, std::sqrt(dx * dx + dy * dy));
        Rgba colour = Mix(FromBytes(255, 110, 20), FromBytes(255, 230, 150), glow * glow);
        colour.a = glow;
        return colour;
    });
    return image;
}

// The shrink's band of light: brightest along its middle, fading to nothing either side. Drawn
// added onto the ground, so its dark is clear.
Image ShrinkRing() {
    const Noise shimmer(0x5A1A6);
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        const double dx = (x + 0.5) / 128 - 1;
        const double dy = (y + 0.5) / 128 - 1;
        const double radius = std::sqrt(dx * dx + dy * dy);
        const double band = 1 - SmoothStep(0.0, 0.12, std::fabs(radius - 0.85));
        const double sparkle = 0.8 + 0.2 * shimmer.Tiled((x + 0.5) / 256, (y + 0.5) / 256, 16);
        const double light = band * sparkle;
        return Rgba{0.55 * light, 0.85 * light, light, light};
    });
    return image;
}

// Clay patted on in thick strips, with finger marks across them; it wraps round a sphere.
Image JacketClayTexture() {
    const Noise mottle(0x1AC4E7);
    const Noise pats(0x1AC4E8);
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 256;
        const double v = (y + 0.5) / 256;
        Rgba colour = Mix(JacketClay, PaleJacketClay, 0.5 + 0.5 * mottle.Tiled(u, v, 6, 3));
        const double strip = v * 8 + 0.25 * pats.Tiled(u, v, 4, 2);
        const double seam = std::fabs(strip - std::floor(strip) - 0.5);
        colour = Shade(colour, 0.8 + 0.2 * SmoothStep(0.38, 0.5, 0.5 - seam + 0.38));
        const double press = pats.Tiled(u * 2, v * 2, 8);
        return Shade(colour, press > 0.6 ? 0.85 : 1);
    });
    return image;
}

// A fat splat with a few round drops thrown clear of it, in red clay with a dark rim.
Image SplatFingerSplat() {
    Rng rng(0x5B1A7);
    const Noise edge(rng.Next());
    const std::vector<SplatDrop> drops = ThrowSplatDrops(rng, 7, 0.62, 0.82, 0.05, 0.1);
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        const double dx = (x + 0.5) / 128 - 1;
        const double dy = (y + 0.5) / 128 - 1;
        const double radius = std::sqrt(dx * dx + dy * dy);
        const double reach = 0.5 + 0.1 * edge.Tiled(0.5 + 0.5 * dx, 0.5 + 0.5 * dy, 6, 2);
        double inside = reach - radius;
        for (const SplatDrop& drop : drops) {
            const double ddx = dx - drop.X;
            const double ddy = dy - drop.Y;
            inside = std::max(inside, drop.R - std::sqrt(ddx * ddx + ddy * ddy));
        }
        if (inside < -0.025) {
            return Rgba{0, 0, 0, 0};
        }
        if (inside < 0) {
            return Outline;
        }
        return Mix(RedClay, PaleRedClay, SmoothStep(0.0, 0.3, inside) * (0.6 - 0.4 * dy));
    });
    return image;
}

// The pill's clay, lighter along its top where the light catches it.
Image PillClay() {
    const Noise mottle(0x9111);
    Image image(64, 64);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 64;
        const double v = (y + 0.5) / 64;
        const Rgba colour = Mix(RedClay, PaleRedClay, SmoothStep(0.3, 0.9, v) * 0.8);
        return Shade(colour, 1 + 0.08 * mottle.Tiled(u, v, 4, 2));
    });
    return image;
}

// ---- meshes ------------------------------------------------------------------------------

// A flat ring on the ground, facing up, of unit outer radius; its picture's band lies within it.
MeshBuilder FlatRing() {
    MeshBuilder mesh;
    const Vec3 up{0, 1, 0};
    const std::uint32_t centre = mesh.Add({0, 0, 0}, up, {0.5, 0.5});
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= RingSegments; ++i) {
        const double angle = 2 * Pi * i / RingSegments;
        rim.push_back(mesh.Add({Cos(angle), 0, Sin(angle)}, up, {0.5 + 0.5 * Cos(angle), 0.5 + 0.5 * Sin(angle)}));
    }
    for (int i = 0; i < RingSegments; ++i) {
        mesh.AddTriangle(centre, rim[i + 1], rim[i]);
    }
    return mesh;
}

// A capsule lying along z: two half spheres joined by a tube.
MeshBuilder Pill() {
    constexpr int segments = 16;
    constexpr int rings = 12; // even, so the tube joins at the equator
    MeshBuilder mesh;
    const double half = PillLength / 2 - PillRadius;
    for (int i = 0; i <= rings + 1; ++i) {
        const int ring = i <= rings / 2 ? i : i - 1;
        const double theta = Pi * ring / rings;
        const double shift = i <= rings / 2 ? half : -half;
        for (int j = 0; j <= segments; ++j) {
            const double phi = 2 * Pi * j / segments;
            const double sinTheta = ring == 0 || ring == rings ? 0 : Sin(theta);
            const double cosTheta = ring == 0 ? 1 : (ring == rings ? -1 : Cos(theta));
            const Vec3 normal{sinTheta * Cos(phi), sinTheta * Sin(phi), cosTheta};
            const Vec3 position{normal.x * PillRadius, normal.y * PillRadius, normal.z * PillRadius + shift};
            mesh.Add(position, normal, {static_cast<double>(j) / segments, 1 - static_cast<double>(i) / (rings + 1)});
        }
    }
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    for (int i = 0; i <= rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            mesh.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return mesh;
}

// ---- sounds ------------------------------------------------------------------------------

// Noise through a low pass that opens and closes, for the flame's breath.
std::vector<double> Breath(Rng& rng, std::size_t count, const std::function<double(double)>& cutoffAt) {
    std::vector<double> samples(count);
    double low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double a = LowPassCoefficient(cutoffAt(static_cast<double>(i) / Rate));
        low += a * (rng.Range(-1, 1) - low);
        samples[i] = low;
    }
    return samples;
}

} // namespace

// A whoomp: a low thump as the flame catches, then a rush of air that opens up and dies back.
std::vector<double> FlameOnSound() {
    Rng rng(0xF1A0);
    std::vector<double> samples = Breath(rng, Samples(0.5), [](double t) { return 300 + 2500 * SmoothStep(0.0, 0.12, t); });
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double thump = Sin(2 * Pi * (70 * t - 40 * t * t)) * Exp(-12 * t);
        samples[i] = (samples[i] * 3 + 0.6 * thump) * Clamp01(t / 0.01) * Exp(-5 * t) * Clamp01((0.5 - t) / 0.05);
    }
    Normalise(samples, 0.8);
    return samples;
}

// A second of steady crackling roar that runs on into itself.
std::vector<double> FlameLoopSound() {
    Rng rng(0xF1A1);
    const std::vector<double> noise =
        Breath(rng, 2 * static_cast<std::size_t>(Rate), [](double t) { return 900 + 300 * Sin(2 * Pi * 3 * t); });
    std::vector<double> loop =
        CrossFadedLoop(noise, [](double seconds) { return 1 + 0.25 * Sin(2 * Pi * 4 * seconds); }, 0.4);
    AddCrackles(loop, rng, {5000, 30, 20, 90, 0.08, 0.25, 8.0});
    Normalise(loop, 0.55);
    return loop;
}

// A fizzle: the roar thins to a hiss and goes out.
std::vector<double> FlameFadeSound() {
    Rng rng(0xF1A2);
    std::vector<double> samples = Breath(rng, Samples(0.6), [](double t) { return 1200 + 4000 * t; });
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        samples[i] *= Clamp01(t / 0.02) * Exp(-6 * t) * Clamp01((0.6 - t) / 0.1);
    }
    Normalise(samples, 0.6);
    return samples;
}

void PowerUpArt(Output& out) {
    const std::string folder = "Ball/PowerUps/";
    // Repeating, as the flip-book quad reaches its tile from the row below.
    out.Texture(folder + "Textures/FlameSheet", FlameSheet(), TextureWrap::Repeat, TextureFilter::Bilinear);
    out.Texture(folder + "Textures/Ember", Ember(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture(folder + "Textures/ShrinkRing", ShrinkRing(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture(folder + "Textures/JacketClay", JacketClayTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Texture(folder + "Textures/SplatFinger", SplatFingerSplat(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture(folder + "Textures/PillClay", PillClay(), TextureWrap::Repeat, TextureFilter::Bilinear);

    out.Mesh(folder + "Meshes/FlatRing", FlatRing().ToJson());
    out.Mesh(folder + "Meshes/JacketShell", UvSphere(BallRadius * JacketScale, 32, 16, false).ToJson());
    // The jacket covers the ball's outline, so it wears one of its own, drawn as the ball's is.
    out.Mesh(folder + "Meshes/JacketOutline",
             UvSphere(BallRadius * JacketScale * OutlineScale, 32, 16, true, FromBytes(0, 0, 0)).ToJson());
    out.Mesh(folder + "Meshes/Pill", Pill().ToJson());

    Json flame = Json::Object();
    flame.Set("_MainTex", AssetRef(folder + "Textures/FlameSheet")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(folder + "Materials/Flame", MaterialFile("Unlit/Transparent", std::move(flame)));
    Json ember = Json::Object();
    ember.Set("_MainTex", AssetRef(folder + "Textures/Ember")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(folder + "Materials/Ember", MaterialFile("Unlit/Additive", std::move(ember)));
    Json ring = Json::Object();
    ring.Set("_MainTex", AssetRef(folder + "Textures/ShrinkRing")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(folder + "Materials/ShrinkRing", MaterialFile("Unlit/Additive", std::move(ring)));
    // Lit from the hill's sun as the ball is, which the jacket covers.
    const Vec3 towardSun = LightDirection(50, 30) * -1;
    Json jacket = Json::Object();
    jacket.Set("_MainTex", AssetRef(folder + "Textures/JacketClay"))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}))
        .Set("_LightDir", Json::Numbers({towardSun.x, towardSun.y, towardSun.z, 0}));
    out.Material(folder + "Materials/JacketClay", MaterialFile("Gouge/Lit", std::move(jacket)));
    Json splat = Json::Object();
    splat.Set("_MainTex", AssetRef(folder + "Textures/SplatFinger")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(folder + "Materials/SplatFinger", MaterialFile("Unlit/Transparent", std::move(splat)));
    // Tinted in the hill's power-play colour when a power play is launched.
    Json pill = Json::Object();
    pill.Set("_MainTex", AssetRef(folder + "Textures/PillClay"))
        .Set("_HueShift", Json::Number(0))
        .Set("_Sat", Json::Number(1))
        .Set("_Val", Json::Number(1));
    out.Material(folder + "Materials/Pill", MaterialFile("Hsv/MatrixCutout", std::move(pill)));
}

} // namespace artgen
