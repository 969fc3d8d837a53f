// The two signs at the top of every hill: a clay board on two posts (the scene leans them back
// towards the camera), with a picture of what its number means above the space where the number is written
// (a star for the hill's best flight, a wrapped gift for the next prize). The number is a text
// mesh of the game's; the picture leaves its lower part plain.
#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace artgen {
namespace {

// The picture: the board's face above, a strip of post clay below it.
constexpr int PictureWidth = 256;
constexpr int FaceHeight = 192;
constexpr int StripHeight = 64;
constexpr double FaceV = static_cast<double>(StripHeight) / (FaceHeight + StripHeight);

constexpr double BoardWidth = 2;
constexpr double BoardHeight = 1.5;
constexpr double BoardDepth = 0.1;
constexpr double BoardBottom = 0.45;
constexpr double PostWidth = 0.14;
constexpr double PostX = 0.65;
constexpr double SunPitch = 50;
constexpr double SunYaw = 30;

const Rgba Face = FromBytes(246, 226, 178);
const Rgba FaceShade = FromBytes(226, 196, 140);
const Rgba Outline = FromBytes(58, 34, 22);
const Rgba PostClay = FromBytes(150, 92, 56);
const Rgba PostClayLight = FromBytes(184, 122, 78);
const Rgba Star = FromBytes(250, 196, 52);
const Rgba StarShade = FromBytes(222, 142, 30);
const Rgba Gift = FromBytes(226, 72, 88);
const Rgba GiftShade = FromBytes(180, 46, 70);
const Rgba Ribbon = FromBytes(84, 170, 232);

// A filled shape: its signed distance (negative inside), in face pixels.
using Shape = std::function<double(double x, double y)>;

double Box(double x, double y, double cx, double cy, double halfW, double halfH, double round) {
    const double dx = std::fabs(x - cx) - (halfW - round);
    const double dy = std::fabs(y - cy) - (halfH - round);
    const double outside = std::sqrt(std::max(dx, 0.0) * std::max(dx, 0.0) + std::max(dy, 0.0) * std::max(dy, 0.0));
    return outside + std::min(std::max(dx, dy), 0.0) - round;
}

// Distance from (x, y) to the segment a-b.
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double ex = bx - ax;
    const double ey = by - ay;
    const double t = Clamp01(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey));
    const double dx = x - (ax + t * ex);
    const double dy = y - (ay + t * ey);
    return std::sqrt(dx * dx + dy * dy);
}

// A five-pointed star about (cx, cy), point up, its points on a circle of radius r: the signed
// distance to its ten-cornered outline (even-odd crossings for the inside).
double StarDistance(double x, double y, double cx, double cy, double r) {
    constexpr int corners = 10;
    double px[corners];
    double py[corners];
    for (int i = 0; i < corners; ++i) {
        const double angle = Pi * i / 5;
        const double reach = i % 2 == 0 ? r : 0.45 * r;
        px[i] = cx + reach * Sin(angle);
        py[i] = cy - reach * Cos(angle);
    }
    double nearest = 1e9;
    bool inside = false;
    for (int i = 0, j = corners - 1; i < corners; j = i++) {
        nearest = std::min(nearest, SegmentDistance(x, y, px[j], py[j], px[i], py[i]));
        if ((py[i] > y) != (py[j] > y) && x < px[j] + (y - py[j]) * (px[i] - px[j]) / (py[i] - py[j])) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

// Inside `d` with the outline round it; `fill` paints inside.
Rgba Layer(const Rgba& under, double d, const Rgba& fill) {
    constexpr double outline = 4;
    if (d > outline + 1) {
        return under;
    }
    const Rgba inked = Mix(fill, Outline, SmoothStep(-1, 0, d));
    return Mix(inked, under, SmoothStep(outline - 0.5, outline + 0.5, d));
}

Rgba PaintStar(const Rgba& under, double x, double y) {
    const double d = StarDistance(x, y, 128, 60, 38);
    // Lit from the upper left: the lower right half of each point a shade darker.
    const Rgba fill = Mix(Star, StarShade, SmoothStep(-20, 30, (x - 128) + (y - 60)));
    return Layer(under, d, fill);
}

Rgba PaintGift(const Rgba& under, double x, double y) {
    Rgba colour = under;
    const double box = Box(x, y, 128, 72, 34, 26, 5);
    const Rgba boxFill = Mix(Gift, GiftShade, SmoothStep(-10, 40, x - 128));
    const bool onRibbon = std::fabs(x - 128) < 6 || std::fabs(y - 72) < 5;
    colour = Layer(colour, box, onRibbon ? Ribbon : boxFill);
    // The bow: two loops above the lid.
    for (const double side : {-1.0, 1.0}) {
        const double bx = 128 + side * 13;
        const double by = 36;
        const double loop = std::sqrt((x - bx) * (x - bx) / 1.6 + (y - by) * (y - by)) - 9;
        colour = Layer(colour, loop, Ribbon);
    }
    return colour;
}

// The board's face: clay mottled and thumbed, darker towards its rim, with a bold frame.
Image BoardPicture(const std::function<Rgba(const Rgba&, double, double)>& emblem, std::uint64_t seed) {
    const Noise mottle(seed);
    const Noise grain(seed * 3 + 1);
    Image image(PictureWidth, FaceHeight + StripHeight);
    image.Paint([&](int px, int py) {
        const double x = px + 0.5;
        const double y = py + 0.5;
        if (py >= FaceHeight) {
            const double u = x / PictureWidth;
            const double v = (y - FaceHeight) / StripHeight;
            const double streak = grain.Tiled(u, v * 0.25, 8, 3);
            return Mix(PostClay, PostClayLight, Clamp01(0.5 + 0.8 * streak));
        }
        const double u = x / PictureWidth;
        const double v = y / FaceHeight;
        Rgba clay = Mix(FaceShade, Face, Clamp01(0.65 + 0.5 * mottle.Tiled(u, v, 4, 3)));
        const double rim = -Box(x, y, PictureWidth / 2.0, FaceHeight / 2.0, PictureWidth / 2.0, FaceHeight / 2.0, 18);
        clay = Shade(clay, 0.86 + 0.14 * SmoothStep(6, 30, rim));
        clay = emblem(clay, x, y);
        // The frame: a dark band round the edge with a lighter lip inside it.
        const Rgba lip = Mix(clay, Shade(Face, 1.04), 1 - SmoothStep(9, 12, rim));
        return Mix(Outline, lip, SmoothStep(6, 8, rim));
    });
    return image;
}

// A rectangle of the picture in uv.
struct UvRect {
    double U0, V0, U1, V1;
};

void AddFace(MeshBuilder& mesh, const Vec3& origin, const Vec3& right, const Vec3& up, const UvRect& uv) {
    const Vec3 normal = Normalised(Cross(up, right));
    const auto a = mesh.Add(origin, normal, {uv.U0, uv.V0});
    const auto b = mesh.Add(origin + up, normal, {uv.U0, uv.V1});
    const auto c = mesh.Add(origin + up + right, normal, {uv.U1, uv.V1});
    const auto d = mesh.Add(origin + right, normal, {uv.U1, uv.V0});
    mesh.AddQuad(a, b, c, d);
}

// A block from its low corner to its high one, every side facing out; its front (-z) wears
// `front`, the rest the post strip.
void AddBlock(MeshBuilder& mesh, const Vec3& lo, const Vec3& hi, const UvRect& front) {
    const UvRect strip{0, 0, 1, FaceV};
    const Vec3 dx{hi.x - lo.x, 0, 0};
    const Vec3 dy{0, hi.y - lo.y, 0};
    const Vec3 dz{0, 0, hi.z - lo.z};
    const auto face = [&](const Vec3& origin, const Vec3& right, const Vec3& up, const UvRect& uv) {
        AddFace(mesh, origin, right, up, uv);
    };
    face(lo, dx, dy, front);                    // front, facing -z
    face(lo + dx + dz, dx * -1, dy, strip);     // back
    face(lo + dz, dz * -1, dy, strip);          // left side
    face(lo + dx, dz, dy, strip);               // right side
    face(lo + dy, dx, dz, strip);               // top
    face(lo + dz, dx, dz * -1, strip);          // bottom
}

MeshBuilder SignMesh() {
    MeshBuilder mesh;
    const double halfW = BoardWidth / 2;
    AddBlock(mesh, {-halfW, BoardBottom, -BoardDepth / 2}, {halfW, BoardBottom + BoardHeight, BoardDepth / 2},
             {0, FaceV, 1, 1});
    const UvRect strip{0, 0, 1, FaceV};
    for (const double side : {-1.0, 1.0}) {
        const double x = side * PostX;
        AddBlock(mesh, {x - PostWidth / 2, 0, BoardDepth / 2}, {x + PostWidth / 2, BoardBottom + 0.4, BoardDepth / 2 + PostWidth},
                 strip);
    }
    return mesh;
}

Json SignMaterial(const std::string& texture) {
    const Vec3 towardSun = LightDirection(SunPitch, SunYaw) * -1;
    Json lit = Json::Object();
    lit.Set("_MainTex", AssetRef(texture))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}))
        .Set("_LightDir", Json::Numbers({towardSun.x, towardSun.y, towardSun.z, 0}));
    return MaterialFile("Gouge/Lit", std::move(lit));
}

} // namespace

void SignArt(Output& out) {
    out.Texture("Hills/Signs/Textures/BestScoreSign", BoardPicture(PaintStar, 0x5167A1), TextureWrap::Clamp,
                TextureFilter::Trilinear);
    out.Texture("Hills/Signs/Textures/NextPrizeSign", BoardPicture(PaintGift, 0x5167A2), TextureWrap::Clamp,
                TextureFilter::Trilinear);
    out.Mesh("Hills/Signs/Meshes/Sign", SignMesh().ToJson());
    out.Material("Hills/Signs/Materials/BestScoreSign", SignMaterial("Hills/Signs/Textures/BestScoreSign"));
    out.Material("Hills/Signs/Materials/NextPrizeSign", SignMaterial("Hills/Signs/Textures/NextPrizeSign"));
}

} // namespace artgen
