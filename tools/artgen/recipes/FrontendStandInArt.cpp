// The world map's stand-in until the map itself is built: a painted backdrop of clay hills under
// a sky, and a clay Play button to press.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

constexpr double BackdropWidth = 20;
constexpr double BackdropHeight = 10;
constexpr double OutlinePixels = 4;

const Rgba SkyTop = FromBytes(78, 150, 222);
const Rgba SkyLow = FromBytes(190, 228, 246);
const Rgba Ink = FromBytes(44, 30, 32);

struct Wave {
    double Amplitude = 0;
    double Frequency = 0; // cycles across the picture
    double Phase = 0;
};

// One row of hills: its crest line, a sum of waves, in pixels from the top.
struct HillRow {
    double Base = 0;
    std::vector<Wave> Waves;
    Rgba Dark;
    Rgba Light;

    double Crest(double x, double width) const {
        double y = Base;
        for (const Wave& w : Waves) {
            y += w.Amplitude * Sin(2 * Pi * (w.Frequency * x / width + w.Phase));
        }
        return y;
    }
    double Slope(double x, double width) const {
        double d = 0;
        for (const Wave& w : Waves) {
            d += w.Amplitude * 2 * Pi * w.Frequency / width * Cos(2 * Pi * (w.Frequency * x / width + w.Phase));
        }
        return d;
    }
};

std::vector<HillRow> HillRows(Rng& rng) {
    const Rgba darks[] = {FromBytes(120, 170, 150), FromBytes(86, 164, 70), FromBytes(214, 128, 60)};
    const Rgba lights[] = {FromBytes(150, 196, 170), FromBytes(128, 198, 90), FromBytes(240, 166, 86)};
    const double bases[] = {250, 320, 400};
    std::vector<HillRow> rows;
    for (int i = 0; i < 3; ++i) {
        HillRow row{bases[i], {}, darks[i], lights[i]};
        // Whole cycles across, so the crest meets itself if the picture is ever tiled.
        for (const double frequency : {1.0 + i, 2.0 + i, 5.0}) {
            row.Waves.push_back({rng.Range(12, 34) / frequency * 2, frequency, rng.Uniform()});
        }
        rows.push_back(row);
    }
    return rows;
}

struct Puff {
    double X = 0;
    double Y = 0;
    double Radius = 0;
};

// A cloud is a few overlapping puffs; its outline follows their outer edge only.
std::vector<std::vector<Puff>> Clouds(Rng& rng) {
    const double centres[][2] = {{170, 90}, {470, 150}, {640, 60}};
    std::vector<std::vector<Puff>> clouds;
    for (const auto& centre : centres) {
        std::vector<Puff> cloud;
        const double size = rng.Range(0.8, 1.15);
        for (int i = 0; i < 5; ++i) {
            const double along = (i - 2) * 34 * size;
            const double radius = (i == 0 || i == 4 ? 22 : 32 + rng.Range(0, 10)) * size;
            cloud.push_back({centre[0] + along, centre[1] + (i % 2 == 0 ? 6 : -6) * size, radius});
        }
        clouds.push_back(cloud);
    }
    return clouds;
}

Rgba Cloud(const Rgba& sky, double x, double y, const std::vector<Puff>& cloud) {
    double distance = 1e30;
    double bottom = -1e30;
    for (const Puff& puff : cloud) {
        distance = std::min(distance, std::sqrt((x - puff.X) * (x - puff.X) + (y - puff.Y) * (y - puff.Y)) - puff.Radius);
        bottom = std::max(bottom, puff.Y + puff.Radius * 0.5);
    }
    if (distance > OutlinePixels) {
        return sky;
    }
    // Flat-bottomed, with a soft shade along the bottom as on a clay cut-out.
    const double flat = y - bottom;
    distance = std::max(distance, flat);
    const Rgba fill = Mix(FromBytes(252, 253, 255), FromBytes(206, 220, 236), SmoothStep(-30, 0, flat));
    const Rgba inked = Mix(fill, Ink, SmoothStep(-OutlinePixels - 0.5, -OutlinePixels + 0.5, distance));
    return Mix(inked, sky, SmoothStep(-0.5, 0.5, distance));
}

Rgba Sky(double x, double y, double height, const std::vector<std::vector<Puff>>& clouds, double sunX) {
    Rgba sky = Mix(SkyTop, SkyLow, SmoothStep(0, height * 0.7, y));
    // A round clay sun with its outline, high on the right.
    const double r = std::sqrt((x - sunX) * (x - sunX) + (y - 96) * (y - 96));
    sky = Mix(sky, FromBytes(255, 232, 140), 0.35 * (1 - SmoothStep(52, 110, r)));
    sky = Mix(sky, FromBytes(255, 214, 90), 1 - SmoothStep(54.5, 55.5, r));
    sky = Mix(sky, Ink, 1 - SmoothStep(OutlinePixels / 2 - 0.5, OutlinePixels / 2 + 0.5, std::fabs(r - 57)));
    for (const std::vector<Puff>& cloud : clouds) {
        sky = Cloud(sky, x, y, cloud);
    }
    return sky;
}

Image Backdrop() {
    Rng rng(0xBAC4D);
    const Noise clay(rng.Next());
    const std::vector<HillRow> rows = HillRows(rng);
    const std::vector<std::vector<Puff>> clouds = Clouds(rng);
    Image image(1024, 512);
    const double w = image.Width();
    const double h = image.Height();
    image.Paint([&](int px, int py) {
        const double x = px + 0.5;
        const double y = py + 0.5;
        Rgba colour = Sky(x, y, h, clouds, w * 0.8);
        for (const HillRow& row : rows) {
            // Distance below the crest, in pixels across the line.
            const double slope = row.Slope(x, w);
            const double depth = (y - row.Crest(x, w)) / std::sqrt(1 + slope * slope);
            if (depth < -1) {
                continue;
            }
            const double mottle = clay.Tiled(x / w, y / h, 8, 3);
            Rgba fill = Mix(row.Dark, row.Light, Clamp01(0.75 - depth / 160 + 0.35 * mottle));
            fill = Mix(Ink, fill, SmoothStep(OutlinePixels - 0.5, OutlinePixels + 0.5, depth));
            colour = Mix(colour, fill, SmoothStep(-0.5, 0.5, depth));
        }
        return colour;
    });
    return image;
}

// Signed distance from p to the triangle abc, negative inside.
double TriangleDistance(double px, double py, const double (&t)[3][2]) {
    double best = 1e30;
    double sign = 1;
    int crossings = 0;
    for (int i = 0; i < 3; ++i) {
        const double ax = t[i][0], ay = t[i][1];
        const double bx = t[(i + 1) % 3][0], by = t[(i + 1) % 3][1];
        const double ex = bx - ax, ey = by - ay;
        const double wx = px - ax, wy = py - ay;
        const double k = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const double dx = wx - ex * k, dy = wy - ey * k;
        best = std::min(best, dx * dx + dy * dy);
        if ((ay <= py) != (by <= py) && px < ax + (py - ay) * ex / ey) {
            ++crossings;
        }
    }
    if (crossings % 2 == 1) {
        sign = -1;
    }
    return sign * std::sqrt(best);
}

Image PlayFace() {
    Rng rng(0x9A7B);
    const Noise clay(rng.Next());
    // Red clay, which stands out from the backdrop's greens, oranges and blues.
    const Rgba dark = FromBytes(200, 48, 42);
    const Rgba light = FromBytes(238, 92, 68);
    const double triangle[3][2] = {{100, 27}, {100, 101}, {170, 64}};
    constexpr double rounding = 6;
    Image image(256, 128);
    image.Paint([&](int px, int py) {
        const double x = px + 0.5;
        const double y = py + 0.5;
        Rgba colour = Mix(dark, light, 0.55 + 0.5 * clay.Tiled(x / 256, y / 128, 4, 4));
        // The bevel darkens towards the slab's rim, which the sides show; then a bold rim line.
        const double edge = std::min({x, y, 256 - x, 128 - y});
        colour = Shade(colour, 1 - 0.22 * (1 - SmoothStep(4, 16, edge)));
        colour = Mix(Ink, colour, SmoothStep(3, 4.5, edge));
        const double shadow = TriangleDistance(x - 4, y - 4, triangle) - rounding;
        colour = Shade(colour, 1 - 0.25 * (1 - SmoothStep(-2, 6, shadow)));
        const double d = TriangleDistance(x, y, triangle) - rounding;
        colour = Mix(Ink, colour, SmoothStep(6.5, 7.5, d));
        return Mix(FromBytes(255, 255, 255), colour, SmoothStep(-0.5, 0.5, d));
    });
    return image;
}

MeshBuilder BackdropQuad() {
    MeshBuilder mesh;
    const Vec3 towardCamera{0, 0, -1};
    const double w = BackdropWidth / 2;
    const double h = BackdropHeight / 2;
    const auto a = mesh.Add({-w, -h, 0}, towardCamera, {0, 0});
    const auto b = mesh.Add({-w, h, 0}, towardCamera, {0, 1});
    const auto c = mesh.Add({w, h, 0}, towardCamera, {1, 1});
    const auto d = mesh.Add({w, -h, 0}, towardCamera, {1, 0});
    mesh.AddQuad(a, b, c, d);
    return mesh;
}

// A box with every edge and corner rounded by `bevel`: each cube face's grid point q is pushed
// out from the inner box by `bevel` along q's offset from it. The grid's steps on the bevel are
// at 0, 15, 30 and 45 degrees, where neighbouring faces meet.
MeshBuilder RoundedSlab(const Vec3& size, double bevel) {
    const double outer[3] = {size.x / 2, size.y / 2, size.z / 2};
    double inner[3];
    std::vector<double> steps[3];
    for (int axis = 0; axis < 3; ++axis) {
        inner[axis] = outer[axis] - bevel;
        for (const double t : {-1.0, -0.57735, -0.26795}) {
            steps[axis].push_back(-inner[axis] + t * bevel);
        }
        steps[axis].push_back(-inner[axis]);
        steps[axis].push_back(inner[axis]);
        for (const double t : {0.26795, 0.57735, 1.0}) {
            steps[axis].push_back(inner[axis] + t * bevel);
        }
    }
    MeshBuilder mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {-1.0, 1.0}) {
            const int b = (axis + 1) % 3;
            const int c = (axis + 2) % 3;
            const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
            const std::size_t count = steps[b].size();
            for (const double qc : steps[c]) {
                for (const double qb : steps[b]) {
                    double q[3];
                    q[axis] = side * outer[axis];
                    q[b] = qb;
                    q[c] = qc;
                    const Vec3 centre{Clamp(q[0], -inner[0], inner[0]), Clamp(q[1], -inner[1], inner[1]),
                                Clamp(q[2], -inner[2], inner[2])};
                    const Vec3 normal = Normalised(Vec3{q[0], q[1], q[2]} - centre);
                    const Vec3 p = centre + normal * bevel;
                    // The face's picture projected straight through the slab.
                    mesh.Add(p, normal, {(p.x + outer[0]) / size.x, (p.y + outer[1]) / size.y});
                }
            }
            const auto at = [&](std::size_t i, std::size_t j) { return first + static_cast<std::uint32_t>(i * count + j); };
            for (std::size_t i = 0; i + 1 < steps[c].size(); ++i) {
                for (std::size_t j = 0; j + 1 < count; ++j) {
                    mesh.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
                }
            }
        }
    }
    return mesh;
}

} // namespace

void FrontendStandInArt(Output& out) {
    out.Texture("Frontend/StandIn/Textures/Backdrop", Backdrop(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Mesh("Frontend/StandIn/Meshes/Backdrop", BackdropQuad().ToJson());
    Json backdrop = Json::Object();
    backdrop.Set("_MainTex", AssetRef("Frontend/StandIn/Textures/Backdrop")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material("Frontend/StandIn/Materials/Backdrop", MaterialFile("Unlit/Texture", std::move(backdrop)));

    out.Texture("Frontend/StandIn/Textures/PlayButton", PlayFace(), TextureWrap::Clamp, TextureFilter::Trilinear);
    out.Mesh("Frontend/StandIn/Meshes/PlayButton", RoundedSlab({1.6, 0.8, 0.3}, 0.1).ToJson());
    // Light from the camera's upper left, so the top and left bevels catch it; the material
    // stores the way towards it.
    const Vec3 light = Normalised({-0.35, 0.55, -0.76});
    Json button = Json::Object();
    button.Set("_MainTex", AssetRef("Frontend/StandIn/Textures/PlayButton"))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}))
        .Set("_LightDir", Json::Numbers({light.x, light.y, light.z, 0}));
    out.Material("Frontend/StandIn/Materials/PlayButton", MaterialFile("Gouge/Lit", std::move(button)));
}

} // namespace artgen
