// The ball's shadow: a soft dark blob on a flat quad that lies on the ground.
#include "Maths.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <cmath>

namespace artgen {
namespace {

constexpr double Size = 0.6;
// Just above the ground, so the two never fight over depth.
constexpr double Lift = 0.01;

Image Blob() {
    Image image(64, 64);
    image.Paint([&](int x, int y) {
        const double dx = (x + 0.5) / 32 - 1;
        const double dy = (y + 0.5) / 32 - 1;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double alpha = 0.6 * (1 - SmoothStep(0.25, 0.95, r));
        return Rgba{0.09, 0.06, 0.08, alpha};
    });
    return image;
}

} // namespace

void ShadowArt(Output& out) {
    out.Texture("Ball/Textures/TumbixShadow", Blob(), TextureWrap::Clamp, TextureFilter::Bilinear);

    MeshBuilder quad;
    const Vec3 up{0, 1, 0};
    const double h = Size / 2;
    const auto a = quad.Add({-h, Lift, -h}, up, {0, 0});
    const auto b = quad.Add({-h, Lift, h}, up, {0, 1});
    const auto c = quad.Add({h, Lift, h}, up, {1, 1});
    const auto d = quad.Add({h, Lift, -h}, up, {1, 0});
    quad.AddQuad(a, b, c, d);
    out.Mesh("Ball/Meshes/TumbixShadow", quad.ToJson());

    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef("Ball/Textures/TumbixShadow")).Set("_TintColor", Json::Numbers({1, 1, 1, 1}));
    out.Material("Ball/Materials/TumbixShadow", MaterialFile("Particles/Alpha", std::move(properties)));
}

} // namespace artgen
