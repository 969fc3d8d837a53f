// The MonsterLove screen's Cupid, a clay cherub on little wings who flies up, draws a bow with a
// heart on its arrow and hovers while the hearts turn into clay; and the results' particles, a
// soft star and a small heart.
#include "ClaySlab.h"
#include "Maths.h"
#include "MonsterArtKit.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "WidgetArtKit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace artgen {
namespace {

using widgets::Faded;
using widgets::Heart;
using widgets::InlayOf;
using widgets::PaintPicture;
using widgets::Picture;
using widgets::Segment;
using widgets::Slab;
using widgets::Stack;

constexpr int Tile = 128;
constexpr int TilesX = 4;
constexpr int TilesY = 2;

using widgets::Clear;
using widgets::Cream;
const Rgba Skin = FromBytes(252, 206, 170);
const Rgba SkinSide = FromBytes(214, 144, 106);
const Rgba Blush = FromBytes(246, 140, 140);
const Rgba Wing = FromBytes(255, 255, 250);
const Rgba WingSide = FromBytes(190, 200, 226);
const Rgba Hair = FromBytes(246, 198, 64);
const Rgba HairSide = FromBytes(178, 124, 28);
const Rgba Wood = FromBytes(170, 100, 52);
const Rgba WoodSide = FromBytes(112, 62, 30);
const Rgba HeartRed = FromBytes(232, 66, 86);
const Rgba HeartSide = FromBytes(160, 32, 52);

double Ellipse(double u, double v, Point centre, double rx, double ry, double turn) {
    const double x = u - centre.U;
    const double y = v - centre.V;
    const double c = Cos(turn);
    const double s = Sin(turn);
    return (Length((x * c + y * s) / rx, (-x * s + y * c) / ry) - 1) * std::min(rx, ry);
}

// How the Cupid stands in one tile: its size and height, the wings' beat, and how far the bow
// is drawn (0 slack, 1 fully drawn); an arrow shows while it is nocked.
struct Pose {
    double Scale = 1;
    double Lift = 0; // pixels up
    double WingBeat = 0; // radians, up positive
    double Draw = 0;
    bool Arrow = true;
};

// The figure in its own 128-pixel frame, v down: head at (60, 40), body below, bow on its left.
Picture Cherub(const Pose& pose) {
    const double beat = pose.WingBeat;
    const Shape wingLeft = [beat](double u, double v) {
        return SmoothUnion(Ellipse(u, v, {84, 58}, 22, 11, -0.5 - beat), Ellipse(u, v, {90, 70}, 16, 8, -0.2 - beat * 0.6), 6);
    };
    const Shape wingRight = [beat](double u, double v) {
        return SmoothUnion(Ellipse(u, v, {96, 54}, 20, 10, -0.8 - beat), Ellipse(u, v, {100, 66}, 14, 7, -0.4 - beat * 0.6), 6);
    };
    const Shape body = [](double u, double v) {
        return SmoothUnion(Circle(u, v, {62, 78}, 22), Circle(u, v, {60, 44}, 21), 8);
    };
    const Shape legs = [](double u, double v) {
        return std::min(Segment(u, v, {54, 96}, {48, 108}, 6), Segment(u, v, {70, 96}, {76, 106}, 6));
    };
    const Shape curls = [](double u, double v) {
        return std::min({Circle(u, v, {50, 26}, 8), Circle(u, v, {61, 22}, 9), Circle(u, v, {72, 27}, 7)});
    };
    const Shape eyes = [](double u, double v) { return std::min(Circle(u, v, {52, 44}, 2.6), Circle(u, v, {66, 44}, 2.6)); };
    const Shape smile = [](double u, double v) {
        return std::max(std::fabs(Circle(u, v, {59, 48}, 7)) - 1.4, 50 - v);
    };
    const Shape cheeks = [](double u, double v) { return std::min(Circle(u, v, {47, 52}, 4), Circle(u, v, {71, 52}, 4)); };
    // The bow's arc on the Cupid's left, its string pulled back towards the body by the draw.
    const double pull = 8 + 14 * pose.Draw;
    const Point top{26, 44};
    const Point bottom{26, 100};
    const Point nock{26 + pull, 72};
    const Shape bow = [](double u, double v) {
        return std::max(std::fabs(Circle(u, v, {44, 72}, 30)) - 3, u - 30);
    };
    const Shape string = [=](double u, double v) {
        return std::min(Segment(u, v, top, nock, 0.9), Segment(u, v, nock, bottom, 0.9));
    };
    const Shape arm = [=](double u, double v) { return Segment(u, v, {52, 72}, {nock.U + 2, nock.V}, 5); };
    const Shape shaft = [=](double u, double v) { return Segment(u, v, {nock.U, 72}, {nock.U - 34, 72}, 1.6); };
    const Shape tip = [=](double u, double v) { return Heart(u, v, {nock.U - 38, 74}, 7); };
    std::vector<Picture> layers{Slab(wingRight, {Wing, WingSide, 3, 3, 8}), Slab(wingLeft, {Wing, WingSide, 3, 3, 8}),
                                Slab(legs, {Skin, SkinSide, 3, 3, 6}),     Slab(body, {Skin, SkinSide, 4, 3.5, 12}),
                                Slab(curls, {Hair, HairSide, 3, 3, 5}),    InlayOf(eyes, Ink, 0),
                                InlayOf(smile, Ink, 0),                     Faded(InlayOf(cheeks, Blush, 0), 0.7),
                                Slab(bow, {Wood, WoodSide, 2, 2.5, 3}),     InlayOf(string, Cream, 0)};
    if (pose.Arrow) {
        layers.push_back(InlayOf(shaft, Wood, 1));
        layers.push_back(Slab(tip, {HeartRed, HeartSide, 1.5, 2, 3}));
    }
    layers.push_back(Slab(arm, {Skin, SkinSide, 2, 3, 4}));
    const Picture figure = Stack(std::move(layers));
    // Scaled about the middle of its feet, so it grows up from where it stands.
    return [figure, pose](double u, double v, double aa) {
        const Point anchor{64, 112};
        const double fu = anchor.U + (u - anchor.U) / pose.Scale;
        const double fv = anchor.V + (v - anchor.V + pose.Lift) / pose.Scale;
        return figure(fu, fv, aa / pose.Scale);
    };
}

// Tiles 1 to 6 ("HeartUI_Out") fly up and draw the bow; 7 and 8 ("HeartUI_Finished") hover,
// the bow loosed, wings up and down.
const Pose Poses[TilesX * TilesY] = {
    {0.45, -12, 0.5, 0, true}, {0.7, -5, -0.3, 0, true}, {0.92, 1, 0.5, 0, true},  {1.0, 3, -0.2, 0.3, true},
    {1.0, 3, 0.4, 0.75, true}, {1.0, 3, -0.2, 1, true}, {1.0, 3, 0.45, 0, false}, {1.0, 6, -0.25, 0, false},
};

Image CupidSheet() {
    Image sheet(Tile * TilesX, Tile * TilesY, Clear);
    std::vector<AtlasSprite> unused;
    for (int i = 0; i < TilesX * TilesY; ++i) {
        PaintPicture(sheet, unused, "", (i % TilesX) * Tile, (i / TilesX) * Tile, Tile, Tile, Cherub(Poses[i]));
    }
    return sheet;
}

// ---- Particles, 32 pixels square.

Image StarParticle() {
    Image image(32, 32, {0, 0, 0, 0});
    image.Paint([](int x, int y) {
        const double u = (x + 0.5 - 16) / 16;
        const double v = (y + 0.5 - 16) / 16;
        const double r = Length(u, v);
        // Four long rays (the cosine of twice the angle, sharpened) and a round glow, bright in
        // the middle; additive, so dark is clear.
        const double c = r > 0 ? std::fabs(u * u - v * v) / (r * r) : 1;
        const double c4 = c * c * c * c;
        const double rays = c4 * c4 * c4 * Clamp01(1 - r);
        const double glow = Exp(-r * r * 5);
        const double level = Clamp01(rays + 1.1 * glow);
        return Rgba{level, level * 0.93, level * 0.7, level};
    });
    return image;
}

Image HeartParticle() {
    Image image(32, 32, Clear);
    std::vector<AtlasSprite> unused;
    const Picture heart = Stack({Slab([](double u, double v) { return Heart(u, v, {16, 17}, 11); }, {HeartRed, HeartSide, 2, 2, 4}),
                                 Faded(InlayOf([](double u, double v) { return Circle(u, v, {10.5, 11}, 2.5); }, Cream, 0), 0.7)});
    PaintPicture(image, unused, "", 0, 0, 32, 32, heart);
    return image;
}

} // namespace

void RunScreenEffectsArt(Output& out) {
    const std::string folder = "GUI/Cupid/";
    out.Texture(folder + "CupidSheet", CupidSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    // The material shows the first tile until the flip-book takes over.
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(folder + "CupidSheet"))
        .Set("_MainTex_Scale", Json::Numbers({1.0 / TilesX, 1.0 / TilesY}))
        .Set("_MainTex_Offset", Json::Numbers({0, 1 - 1.0 / TilesY}))
        .Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material(folder + "Cupid", MaterialFile("Unlit/Cutout", std::move(properties)));
    out.Template(folder + "CupidAnim",
                 monsters::FlipBookTemplate("CupidAnim", folder + "CupidSheet", TilesX, TilesY,
                                            {{"HeartUI_Out", 1, 6, 12, true}, {"HeartUI_Finished", 7, 2, 10, true}}));

    out.Texture("GUI/Particles/Star", StarParticle(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material("GUI/Particles/Star", MaterialFile("Particles/Additive", Textured("GUI/Particles/Star")));
    out.Texture("GUI/Particles/Heart", HeartParticle(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Material("GUI/Particles/Heart", MaterialFile("Particles/Alpha", Textured("GUI/Particles/Heart")));
}

} // namespace artgen
