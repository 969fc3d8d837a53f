// The ball: a terracotta clay sphere lit from the hill's sun, in a black outline shell; the
// splat marks squashed monsters leave on it, the crumbs a bounce knocks off, and the streaks and
// crumb trail of a flick.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {
namespace {

constexpr double Radius = 0.25;
constexpr int Segments = 32;
constexpr int Rings = 16;
// The shell's rim shows as a bold line around the ball at any distance the camera takes.
constexpr double OutlineScale = 1.07;
// The hill's "Sun": pitch 50, yaw 30, so light falls from behind the ball and to its left.
constexpr double SunPitch = 50;
constexpr double SunYaw = 30;

const Rgba Terracotta = FromBytes(214, 108, 64);
const Rgba PaleClay = FromBytes(232, 140, 84);

struct Dimple {
    Vec3 Centre;
    double Radius = 0; // angular, radians
};

std::vector<Dimple> PressDimples(Rng& rng, int count) {
    std::vector<Dimple> dimples;
    while (static_cast<int>(dimples.size()) < count) {
        const Vec3 p{rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)};
        const double length = Length(p);
        if (length < 0.2 || length > 1) {
            continue;
        }
        dimples.push_back({p * (1 / length), rng.Range(0.10, 0.17)});
    }
    return dimples;
}

// A fingertip's press: a darker hollow with a lighter lip of pushed-up clay.
double DimpleShade(const Vec3& p, const std::vector<Dimple>& dimples) {
    double shade = 1;
    for (const Dimple& dimple : dimples) {
        const double distance = std::sqrt(std::max(0.0, 2 * (1 - Dot(p, dimple.Centre))));
        const double s = distance / dimple.Radius;
        if (s >= 1.25) {
            continue;
        }
        const double hollow = 1 - SmoothStep(0.0, 0.85, s);
        const double lip = SmoothStep(0.75, 0.95, s) * (1 - SmoothStep(1.0, 1.25, s));
        shade *= 1 - 0.2 * hollow + 0.09 * lip;
    }
    return shade;
}

Image ClayTexture() {
    Rng rng(0x7B1A11);
    const Noise mottle(rng.Next());
    const Noise grain(rng.Next());
    const Noise wobble(rng.Next());
    const std::vector<Dimple> dimples = PressDimples(rng, 30);
    // Three bands around the ball (the equator and two at about 50 degrees), pressed by hand.
    const double bandCentres[] = {Pi / 2 - 0.9, Pi / 2, Pi / 2 + 0.9};
    Image image(256, 128);
    image.Paint([&](int x, int y) {
        const double theta = Pi * (y + 0.5) / image.Height();
        const double phi = 2 * Pi * (x + 0.5) / image.Width();
        const Vec3 p{Sin(theta) * Cos(phi), Cos(theta), Sin(theta) * Sin(phi)};
        Rgba colour = Mix(Terracotta, PaleClay, 0.5 + 0.5 * mottle.Solid(p.x * 2.5, p.y * 2.5, p.z * 2.5, 3));
        colour = Shade(colour, 1 + 0.07 * mottle.Solid(p.x * 7 + 3, p.y * 7, p.z * 7, 2));
        const double speck = grain.Solid(p.x * 40, p.y * 40, p.z * 40);
        colour = Shade(colour, speck > 0.55 ? 0.8 : 1);
        const double drift = 0.06 * Sin(3 * phi + 1) + 0.05 * wobble.Solid(p.x * 3, p.y * 3, p.z * 3, 2);
        for (const double centre : bandCentres) {
            const double d = std::fabs(theta + drift - centre);
            colour = Shade(colour, 1 - 0.3 * (1 - SmoothStep(0.09, 0.13, d)));
        }
        return Shade(colour, DimpleShade(p, dimples));
    });
    return image;
}

// ---- Squash marks: a shell just outside the ball wears the splat, tinted by the monster's hue.

// The mark's shell, a little outside the ball so that the splat never sinks into it.
constexpr double MarkShellScale = 1.02;
constexpr int MarkShellSegments = 16;
constexpr int MarkShellRings = 12;
// Red clay, so that a hue shift gives the monster's colour.
const Rgba SplatRed = FromBytes(206, 46, 40);
const Rgba SplatLight = FromBytes(236, 98, 80);
const Rgba SplatRim = FromBytes(92, 14, 16);

// The splat's reach, in radians of the ball, by the direction round its middle: lobes pushed out
// unevenly, as squashed clay spreads.
double SplatReach(double around) {
    return 0.6 * (1 + 0.13 * Sin(5 * around + 1) + 0.07 * Sin(3 * around + 2.2));
}

// Painted on the shell's sphere mapping around the texture's middle (u 0.5, v 0.5), so that the
// splat is round on the ball and not stretched by the mapping; clear at the texture's edges, so
// that a smaller splat tiled in leaves nothing at its border.
Image SquashMarkTexture() {
    const Noise mottle(0x5E1A7);
    const Vec3 middle{-1, 0, 0};
    const Vec3 up{0, 1, 0};
    const Vec3 side{0, 0, 1};
    // Drops flung past the lobes: direction round the middle and distance, radians.
    const struct {
        double Around, Distance, Radius;
    } drops[] = {{0.5, 0.86, 0.07}, {2.3, 0.8, 0.055}, {3.9, 0.9, 0.065}, {5.3, 0.78, 0.05}};
    Image image(256, 256);
    image.Paint([&](int x, int y) {
        const double theta = Pi * (y + 0.5) / image.Height();
        const double phi = 2 * Pi * (x + 0.5) / image.Width();
        const Vec3 p{Sin(theta) * Cos(phi), Cos(theta), Sin(theta) * Sin(phi)};
        const double distance = std::acos(std::clamp(Dot(p, middle), -1.0, 1.0));
        const double around = std::atan2(Dot(p, side), Dot(p, up));
        double edge = distance / SplatReach(around);
        for (const auto& drop : drops) {
            const Vec3 at = middle * Cos(drop.Distance) + (up * Cos(drop.Around) + side * Sin(drop.Around)) * Sin(drop.Distance);
            const double d = std::acos(std::clamp(Dot(p, at), -1.0, 1.0)) / drop.Radius;
            edge = std::min(edge, d);
        }
        if (edge >= 1) {
            return Rgba{SplatRed.r, SplatRed.g, SplatRed.b, 0};
        }
        Rgba colour = Mix(SplatLight, SplatRed, SmoothStep(0.0, 0.7, edge));
        colour = Shade(colour, 1 + 0.08 * mottle.Solid(p.x * 9, p.y * 9, p.z * 9, 2));
        // A dark rim of squeezed clay, as bold as the monsters' outlines.
        return Mix(colour, SplatRim, SmoothStep(0.8, 0.9, edge));
    });
    return image;
}

// A lumpy crumb of clay, 32 pixels across, lit from above, with a dark rim and a soft edge; d
// runs from 0 in its middle to 1 at its outline.
struct Crumb {
    // The outline's distance from the middle at each angle, of the picture's half width.
    std::function<double(double around)> Reach;
    std::function<Rgba(double d)> Clay;
    // How much darker its bottom is than its top, and how far the light comes from the left.
    double Shadow;
    double Lean;
    Rgba Rim;
    double RimFrom;
    double RimTo;
    // Where it starts to fade out.
    double Edge;
};

Image CrumbTexture(const Crumb& crumb) {
    Image image(32, 32);
    image.Paint([&crumb](int x, int y) {
        const double u = (x + 0.5) / 16 - 1;
        const double v = (y + 0.5) / 16 - 1;
        const double d = std::sqrt(u * u + v * v) / crumb.Reach(std::atan2(v, u));
        const double lit = 1 - crumb.Shadow * SmoothStep(-0.6, 0.9, v - crumb.Lean * u);
        Rgba colour = Shade(crumb.Clay(d), lit);
        colour = Mix(colour, crumb.Rim, SmoothStep(crumb.RimFrom, crumb.RimTo, d));
        colour.a = 1 - SmoothStep(crumb.Edge, 1.0, d);
        return colour;
    });
    return image;
}

// A crumb of clay knocked off the ball, in the splat's red.
Image BounceCrumbTexture() {
    return CrumbTexture({.Reach = [](double around) {
                             return 0.82 * (1 + 0.08 * Sin(3 * around + 0.7) + 0.05 * Sin(5 * around));
                         },
                         .Clay = [](double d) { return Mix(SplatLight, SplatRed, SmoothStep(0.0, 0.8, d)); },
                         .Shadow = 0.35,
                         .Lean = 0.4,
                         .Rim = SplatRim,
                         .RimFrom = 0.75,
                         .RimTo = 0.92,
                         .Edge = 0.92});
}

// A speed streak of a flick: a soft white dash along x, brightest at its head, tinted by the
// effect's colour and added to the picture.
Image FlickStreakTexture() {
    Image image(64, 64);
    image.Paint([](int x, int y) {
        const double u = (x + 0.5) / 32 - 1;
        const double v = (y + 0.5) / 32 - 1;
        const double along = SmoothStep(-1.0, 0.55, u) * (1 - SmoothStep(0.7, 0.95, u));
        const double width = 0.08 + 0.16 * SmoothStep(-1.0, 0.7, u);
        const double across = 1 - SmoothStep(width * 0.4, width, std::abs(v));
        const double glow = along * across;
        const double core = glow * (1 - SmoothStep(0.0, width * 0.5, std::abs(v)));
        const double light = std::min(1.0, 0.75 * glow + 0.5 * core);
        return Rgba{light, light, light, light};
    });
    return image;
}

// A clay crumb the flying ball sheds: pale, tinted by the trail's colour.
Image FlightCrumbTexture() {
    return CrumbTexture({.Reach = [](double around) {
                             return 0.8 * (1 + 0.1 * Sin(4 * around + 1.3) + 0.06 * Sin(7 * around));
                         },
                         .Clay = [](double) { return FromBytes(250, 236, 222); },
                         .Shadow = 0.4,
                         .Lean = 0.3,
                         .Rim = FromBytes(70, 40, 30),
                         .RimFrom = 0.72,
                         .RimTo = 0.9,
                         .Edge = 0.9});
}

void FlickArt(Output& out) {
    out.Texture("Ball/Textures/FlickStreak", FlickStreakTexture(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json streak = Json::Object();
    streak.Set("_MainTex", AssetRef("Ball/Textures/FlickStreak"));
    out.Material("Ball/Materials/FlickStreak", MaterialFile("Particles/Additive", std::move(streak)));

    out.Texture("Ball/Textures/FlightCrumb", FlightCrumbTexture(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json crumb = Json::Object();
    crumb.Set("_MainTex", AssetRef("Ball/Textures/FlightCrumb"));
    out.Material("Ball/Materials/FlightCrumb", MaterialFile("Particles/Alpha", std::move(crumb)));
}

void SquashMarkArt(Output& out) {
    out.Texture("Ball/Textures/SquashMark", SquashMarkTexture(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Mesh("Ball/Meshes/SquashMarkShell", UvSphere(Radius * MarkShellScale, MarkShellSegments, MarkShellRings, false).ToJson());
    Json mark = Json::Object();
    mark.Set("_MainTex", AssetRef("Ball/Textures/SquashMark")).Set("_HueShift", Json::Number(0)).Set("_Sat", Json::Number(1)).Set("_Val", Json::Number(1));
    out.Material("Ball/Materials/SquashMark", MaterialFile("Hsv/MatrixCutout", std::move(mark)));

    out.Texture("Ball/Textures/BounceCrumb", BounceCrumbTexture(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json crumbs = Json::Object();
    crumbs.Set("_MainTex", AssetRef("Ball/Textures/BounceCrumb")).Set("_HueShift", Json::Number(0)).Set("_Sat", Json::Number(1)).Set("_Val", Json::Number(1));
    out.Material("Ball/Materials/BounceCrumb", MaterialFile("Hsv/MatrixTransparent", std::move(crumbs)));
}

} // namespace

void BallArt(Output& out) {
    out.Texture("Ball/Textures/TumbixClay", ClayTexture(), TextureWrap::Repeat, TextureFilter::Trilinear);
    out.Mesh("Ball/Meshes/Tumbix", UvSphere(Radius, Segments, Rings, false).ToJson());
    out.Mesh("Ball/Meshes/TumbixOutline",
             UvSphere(Radius * OutlineScale, Segments, Rings, true, FromBytes(0, 0, 0)).ToJson());

    const Vec3 towardSun = LightDirection(SunPitch, SunYaw) * -1;
    Json lit = Json::Object();
    lit.Set("_MainTex", AssetRef("Ball/Textures/TumbixClay"))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}))
        .Set("_LightDir", Json::Numbers({towardSun.x, towardSun.y, towardSun.z, 0}));
    out.Material("Ball/Materials/TumbixClay", MaterialFile("Gouge/Lit", std::move(lit)));
    // Black from the shell's vertex colours; this shader culls back faces, which the shell needs
    // so that only its far side shows, around the ball.
    out.Material("Ball/Materials/TumbixOutline", MaterialFile("Unlit/VertexColour", Json::Object()));
    SquashMarkArt(out);
    FlickArt(out);
}

} // namespace artgen
