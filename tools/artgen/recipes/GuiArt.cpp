// The common UI atlas: a clay button squishing down and springing back, the clay card the
// front-end panels sit on, and the splat that opens the card and folds it away again.
#include "ClaySlab.h"
#include "Maths.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace artgen {
namespace {

constexpr int AtlasSize = 1024;

// The card is the hills' warm orange clay, lightened so text reads on it.
const Rgba CardFace = FromBytes(248, 200, 130);
const Rgba CardSide = FromBytes(214, 140, 72);
// The button is the hills' grass green.
const Rgba ButtonFace = FromBytes(120, 196, 80);
const Rgba ButtonSide = FromBytes(66, 128, 46);

// ---- The card: 512 x 320, which the splat frames are drawn for as well.

constexpr double CardWidth = 512;
constexpr double CardHeight = 320;
const SlabLook CardLook{CardFace, CardSide, 12, 6, 26};

double Card(double u, double v) { return RoundedBox(u, v, {256, 154}, 248, 148, 44); }

// ---- The splat: a lump of clay flies in, splats and spreads into the card.

struct Blob {
    Point Centre;
    double Radius = 0;
    Point Trail;        // a smaller lump behind it, smeared along its flight
    double TrailRadius = 0;
};

double Flying(double u, double v, const Blob& blob) {
    return SmoothUnion(Circle(u, v, blob.Centre, blob.Radius), Circle(u, v, blob.Trail, blob.TrailRadius),
                       blob.Radius * 0.6);
}

// A splat: a squashed middle with lobes pushed out round it and loose drops beyond.
double Splat(double u, double v, double spread) {
    const Point middle{256, 158};
    const double ellipse =
        (Length((u - middle.U) / (150 + 50 * spread), (v - middle.V) / (80 + 26 * spread)) - 1) * (80 + 26 * spread);
    double d = ellipse;
    const double angles[] = {0.2, 1.1, 1.9, 2.6, 3.4, 4.3, 5.0, 5.8};
    const double reach[] = {1.0, 0.8, 1.05, 0.9, 1.0, 0.85, 1.05, 0.9};
    for (int i = 0; i < 8; ++i) {
        const double a = angles[i];
        const Point lobe{middle.U + Cos(a) * (140 + 50 * spread) * reach[i], middle.V + Sin(a) * (80 + 20 * spread) * reach[i]};
        d = SmoothUnion(d, Circle(u, v, lobe, 24 + 12 * spread), 22);
    }
    // Drops flung past the lobes; they fly further as it spreads.
    for (int i = 0; i < 4; ++i) {
        const double a = 0.6 + i * 1.6;
        const Point drop{middle.U + Cos(a) * (196 + 34 * spread), middle.V + Sin(a) * (104 + 14 * spread)};
        d = std::min(d, Circle(u, v, drop, 12 + 2 * (i % 2)));
    }
    return d;
}

// The moment of impact: the lump squashed flat, bulging at its sides.
double Impact(double u, double v) {
    const double body = (Length((u - 256) / 138, (v - 172) / 66) - 1) * 66;
    const double left = Circle(u, v, {136, 186}, 34);
    const double right = Circle(u, v, {378, 180}, 38);
    return SmoothUnion(SmoothUnion(body, left, 26), right, 26);
}

struct SplatFrame {
    std::string Name;          // the sprite's, or the frame it shares
    std::function<double(double, double)> Shape;
};

Shape Morph(double t) {
    return [t](double u, double v) { return Lerp(Splat(u, v, 1), Card(u, v), t); };
}

// ---- The button: 256 x 96, squashed by `squash` (1 fully down, below 0 stretched up).

constexpr int ButtonWidth = 256;
constexpr int ButtonHeight = 96;
constexpr double ButtonGround = 90;

struct ButtonPose {
    double FaceTop;
    double Lip;
    Shape Face;
};

ButtonPose Button(double squash) {
    const double lip = 12 * (1 - 0.7 * squash);
    const double height = 66 * (1 - 0.18 * squash);
    const double halfWidth = 112 * (1 + 0.06 * squash);
    const double faceBottom = ButtonGround - lip;
    const double top = faceBottom - height;
    const Point centre{ButtonWidth / 2.0, (top + faceBottom) / 2};
    return {top, lip, [=](double u, double v) { return RoundedBox(u, v, centre, halfWidth, height / 2, 24); }};
}

} // namespace

void GuiArt(Output& out) {
    Rgba clear = Ink;
    clear.a = 0;
    Image atlas(AtlasSize, AtlasSize, clear);
    std::vector<AtlasSprite> sprites;

    // Buttons: the 96-pixel rows under the splats. A pose sinks the face's middle by 14.34 px
    // times its squash; the button label's template (GUI/ButtonLabel) lists that drop per pose in
    // the 112 units the buttons are drawn at, so a change of pose changes it too.
    const struct {
        const char* Name;
        double Squash;
    } poses[] = {{"ButtonIdle", 0},         {"ButtonPress01", 0.35},    {"ButtonPress02", 0.7}, {"ButtonPress03", 1},
                 {"ButtonRelease01", 0.45}, {"ButtonRelease02", -0.25}, {"ButtonRelease03", 0.08}};
    const int buttonSlots[][2] = {{0, 832}, {256, 832}, {0, 928}, {256, 928}, {512, 768}, {768, 768}, {512, 864}};
    for (std::size_t i = 0; i < std::size(poses); ++i) {
        const ButtonPose pose = Button(poses[i].Squash);
        const SlabLook look{ButtonFace, ButtonSide, pose.Lip, 4, 18};
        const int x = buttonSlots[i][0];
        const int y = buttonSlots[i][1];
        Paint(atlas, x, y, ButtonWidth, ButtonHeight, 1, 1, pose.Face, look);
        sprites.push_back({poses[i].Name, x, y, ButtonWidth, ButtonHeight});
    }

    Paint(atlas, 0, 0, static_cast<int>(CardWidth), static_cast<int>(CardHeight), 1, 1, Card, CardLook);
    sprites.push_back({"PanelCard", 0, 0, static_cast<int>(CardWidth), static_cast<int>(CardHeight)});

    // The splat frames are 256 x 256 pictures of the 512 x 320 card, shown stretched over it.
    // Folding back replays the opening backwards, then the lump flies off up and away.
    const SplatFrame frames[] = {
        {"SplatIn01", [](double u, double v) { return Flying(u, v, {{112, 244}, 36, {78, 270}, 20}); }},
        {"SplatIn02", [](double u, double v) { return Flying(u, v, {{200, 192}, 70, {148, 226}, 32}); }},
        {"SplatIn03", Impact},
        {"SplatIn04", [](double u, double v) { return Splat(u, v, 0.6); }},
        {"SplatIn05", Morph(0.35)},
        {"SplatIn06", Morph(0.62)},
        {"SplatIn07", Morph(0.86)},
        {"SplatIn08", Card},
        {"SplatOut07", [](double u, double v) { return Flying(u, v, {{332, 112}, 46, {290, 140}, 22}); }},
        {"SplatOut08", [](double u, double v) { return Flying(u, v, {{440, 48}, 24, {414, 64}, 12}); }},
    };
    const int splatSlots[][2] = {{512, 0},   {768, 0},   {512, 256}, {768, 256}, {512, 512},
                                 {768, 512}, {0, 320},   {256, 320}, {0, 576},   {256, 576}};
    constexpr int splat = 256;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const int x = splatSlots[i][0];
        const int y = splatSlots[i][1];
        Paint(atlas, x, y, splat, splat, CardWidth / splat, CardHeight / splat, frames[i].Shape, CardLook);
        sprites.push_back({frames[i].Name, x, y, splat, splat});
    }
    // Frames of the fold that are frames of the opening share their pictures.
    const char* const shared[][2] = {{"SplatOut01", "SplatIn07"}, {"SplatOut02", "SplatIn06"}, {"SplatOut03", "SplatIn05"},
                                     {"SplatOut04", "SplatIn04"}, {"SplatOut05", "SplatIn03"}, {"SplatOut06", "SplatIn02"}};
    for (const auto& pair : shared) {
        const std::string same = pair[1];
        const auto found = std::find_if(sprites.begin(), sprites.end(), [&](const AtlasSprite& s) { return s.Name == same; });
        AtlasSprite copy = *found;
        copy.Name = pair[0];
        sprites.push_back(copy);
    }
    std::sort(sprites.begin(), sprites.end(), [](const AtlasSprite& a, const AtlasSprite& b) { return a.Name < b.Name; });

    out.Atlas("GUI/Atlases/Common", atlas, sprites, TextureFilter::Bilinear);
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef("GUI/Atlases/Common")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material("GUI/Materials/Common", MaterialFile("Widget/Sprite", std::move(properties)));
}

} // namespace artgen
