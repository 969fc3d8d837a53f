// The ball: a terracotta clay sphere lit from the hill's sun, in a black outline shell.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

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
}

} // namespace artgen
