// The front end's widget atlas: the options board and its round toggles (music, sound, tips),
// the credits sheet, the map screen's menu, back and free-clay buttons and clay counter, the
// greyed MonsterLove button with its padlock, and the loading screen's clay wall, tip box and
// mode icons. Everything is the same flat clay as the common atlas: soft rims, a darker side
// below each face and a bold dark outline.
#include "ClaySlab.h"
#include "Maths.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "WidgetArtKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace artgen {
namespace {

using widgets::Heart;
using widgets::InlayOf;
using widgets::Over;
using widgets::PaintPicture;
using widgets::Picture;
using widgets::Ring;
using widgets::Segment;
using widgets::Slab;
using widgets::Stack;

constexpr int AtlasSize = 1024;
// The button shapes below use literal coordinates for a 112-pixel square, with the disc centred on
// u = 56. They do not follow this constant, so changing it means redrawing them.
constexpr int Round = 112; // a round button's picture

using widgets::Cream;
// Most of these come as a face and its darker side, handed to SlabLook in that order. Cream has no
// side of its own and borrows BoardSide in the tip box and the clay counter.
const Rgba BoardFace = FromBytes(248, 214, 150);
const Rgba BoardSide = FromBytes(196, 132, 70);
const Rgba SheetFace = FromBytes(214, 238, 206);
const Rgba SheetSide = FromBytes(118, 168, 112);
const Rgba Orange = FromBytes(250, 168, 58);
const Rgba OrangeSide = FromBytes(190, 106, 30);
const Rgba Green = FromBytes(120, 196, 80);
const Rgba GreenSide = FromBytes(66, 128, 46);
const Rgba Grey = FromBytes(176, 172, 168);
const Rgba GreySide = FromBytes(112, 108, 106);
const Rgba Terracotta = FromBytes(214, 110, 72);
const Rgba TerracottaSide = FromBytes(150, 70, 44);
const Rgba HeartRed = FromBytes(232, 66, 86);
const Rgba HeartSide = FromBytes(160, 32, 52);
const Rgba Gold = FromBytes(246, 198, 64);
const Rgba GoldSide = FromBytes(178, 124, 28);
const Rgba Steel = FromBytes(186, 190, 200);
const Rgba SteelSide = FromBytes(118, 122, 136);
const Rgba NoRed = FromBytes(220, 48, 48);

// ---- Round buttons: a disc of clay, pressed down by `squash` (0 up, 1 fully down).

Shape Disc(double squash) {
    // The lift runs from 8 when up to 2 when fully down, and the disc's centre from 52 to 58.
    // Centre plus lift is 60 at both ends and between, so the face sinks towards a foot that stays
    // put.
    const double lift = 8 * (1 - 0.75 * squash);
    return [lift](double u, double v) { return Circle(u, v, {56, 52 + (8 - lift)}, 46); };
}

// The third value repeats Disc's lift formula. Change both together, or the side no longer matches
// how far the face has moved.
SlabLook DiscLook(Rgba face, Rgba side, double squash) { return {face, side, 8 * (1 - 0.75 * squash), 5, 14}; }

// The strike across a switched-off toggle.
double Strike(double u, double v) { return Segment(u, v, {30, 78}, {82, 26}, 5); }

// A symbol's shape is given about the disc's raised centre; pressing moves it down with the face.
// A switched-off toggle wears a red strike over its symbol.
Picture RoundButton(Rgba face, Rgba side, double squash, const Shape& symbol, bool struck) {
    // Equals the 8 - lift by which Disc lowers its centre: 6 * squash, so 6 pixels when fully
    // pressed.
    const double drop = 6 * squash;
    // Taking drop off the sampled v moves the shape down. Symbol and drop are captured by copy
    // because the picture is evaluated after this call has returned.
    const Shape moved = [symbol, drop](double u, double v) { return symbol(u, v - drop); };
    std::vector<Picture> layers{Slab(Disc(squash), DiscLook(face, side, squash)), InlayOf(moved, Cream, 3)};
    if (struck) {
        // Strike is not shifted by drop, so it fits a raised disc; every struck entry in the
        // button table has a squash of 0.
        layers.push_back(InlayOf(Strike, NoRed, 3));
    }
    return Stack(std::move(layers));
}

// Symbols return a signed distance, negative inside, so the smallest of several distances joins
// their parts into one shape.
double MenuBars(double u, double v) {
    double d = 1e9;
    for (int i = 0; i < 3; ++i) {
        // Gives 38, 52 and 66: the middle bar lies on the raised disc's centre line.
        const double y = 38 + 14 * i;
        d = std::min(d, Segment(u, v, {38, y}, {74, y}, 5));
    }
    return d;
}

double MusicNote(double u, double v) {
    // An ellipse with radii 11 and 8. The scaled length is 1 on its edge, so the result is 0
    // there; multiplying by 8 makes it true pixels vertically but short sideways. At u = 68, 11
    // pixels past the right edge, it gives 8.
    const double head = (Length((u - 46) / 11, (v - 70) / 8) - 1) * 8;
    const double stem = Segment(u, v, {55, 68}, {55, 32}, 3.5);
    const double flag = Segment(u, v, {55, 32}, {72, 44}, 4);
    return std::min({head, stem, flag});
}

double Speaker(double u, double v) {
    const double box = RoundedBox(u, v, {38, 52}, 7, 10, 3);
    // The cone: a trapezoid widening to the right.
    const double t = Clamp01((u - 40) / 18);
    // The cone's half height grows from 10 at u = 40 to 22 at u = 58, and is 16 halfway. The inner
    // max cuts it off at those two ends, since the larger of two distances keeps only where both
    // shapes overlap.
    const double cone = std::max(std::fabs(v - 52) - (10 + 12 * t), std::max(40 - u, u - 58));
    // Both waves are rings about the cone's mouth at (58, 52). The max with 60 - u discards
    // everything left of u = 60, leaving an arc on the right.
    const double wave1 = std::max(Ring(u, v, {58, 52}, 10, 3), 60 - u);
    const double wave2 = std::max(Ring(u, v, {58, 52}, 19, 3), 62 - u);
    return std::min({box, cone, wave1, wave2});
}

// An "i": tips and tutorials.
double InfoMark(double u, double v) {
    return std::min(Circle(u, v, {56, 32}, 6), RoundedBox(u, v, {56, 60}, 5, 15, 4));
}

double Plus(double u, double v) {
    return std::min(Segment(u, v, {56, 34}, {56, 70}, 6), Segment(u, v, {38, 52}, {74, 52}, 6));
}

double BackArrow(double u, double v) {
    // All three strokes share the tip at (36, 52), so moving the arrow's point means changing each
    // of them.
    return std::min({Segment(u, v, {36, 52}, {76, 52}, 6), Segment(u, v, {36, 52}, {54, 34}, 6),
                     Segment(u, v, {36, 52}, {54, 70}, 6)});
}

// ---- Boards and boxes.

Picture MenuBoard() {
    const SlabLook look{BoardFace, BoardSide, 16, 7, 40};
    // Spans 20 to 492 across and 20 to 472 down in a 512 square. The centre sits 10 above the
    // middle, leaving more room below for the side.
    const Shape board = [](double u, double v) { return RoundedBox(u, v, {256, 246}, 236, 226, 52); };
    // Two clay pins hold it up.
    const SlabLook pin{Orange, OrangeSide, 5, 4, 8};
    return Stack({Slab(board, look), Slab([](double u, double v) { return Circle(u, v, {70, 66}, 14); }, pin),
                  Slab([](double u, double v) { return Circle(u, v, {442, 66}, 14); }, pin)});
}

Picture CreditsSheet() {
    const SlabLook look{SheetFace, SheetSide, 14, 7, 34};
    return Slab([](double u, double v) { return RoundedBox(u, v, {192, 246}, 176, 228, 44); }, look);
}

Picture TipBox() {
    const SlabLook look{Cream, BoardSide, 10, 6, 26};
    return Slab([](double u, double v) { return RoundedBox(u, v, {256, 74}, 244, 64, 34); }, look);
}

// Greyed like a button that cannot be pressed, the shape of the common atlas's resting button.
Picture LockedButton() {
    const SlabLook look{Grey, GreySide, 12, 4, 18};
    return Slab([](double u, double v) { return RoundedBox(u, v, {128, 45}, 112, 33, 24); }, look);
}

Picture ClayCounter() {
    const SlabLook look{Cream, BoardSide, 8, 5, 20};
    // The corner radius equals the half height of 36, which turns the ends into full half circles.
    const Shape pill = [](double u, double v) { return RoundedBox(u, v, {128, 44}, 118, 36, 36); };
    const SlabLook blob{Terracotta, TerracottaSide, 6, 4, 10};
    const Shape lump = [](double u, double v) {
        // The centres are about 17 pixels apart, well within the radii of 22 and 12, so the
        // circles overlap; the smooth union rounds the crease where they meet.
        return SmoothUnion(Circle(u, v, {48, 44}, 22), Circle(u, v, {62, 34}, 12), 8);
    };
    return Stack({Slab(pill, look), Slab(lump, blob)});
}

// A clay wall filling the screen behind the tips, with softer lumps pressed into it.
Picture LoadingBackdrop() {
    struct Lump {
        Point Centre;
        double Radius;
    };
    // Positions are in the picture's own 508 x 284 pixels, and some lumps run past its edges on
    // purpose of the layout: the one at (36, 250) with radius 42 crosses the left and bottom.
    // Static storage keeps the table alive for the returned lambda, which reads it without
    // capturing it.
    static const Lump lumps[] = {{{60, 40}, 46},   {{190, 18}, 34},  {{330, 52}, 52},  {{470, 30}, 40},
                                 {{120, 150}, 40}, {{420, 170}, 48}, {{36, 250}, 42},  {{170, 262}, 36},
                                 {{300, 240}, 50}, {{482, 268}, 38}, {{250, 140}, 30}, {{30, 140}, 22}};
    const Rgba wall = FromBytes(226, 142, 88);
    const Rgba lumpFace = FromBytes(238, 166, 110);
    const Rgba lumpSide = FromBytes(190, 104, 62);
    return [=](double u, double v, double aa) {
        // Lighter towards the middle, where the tip sits.
        const double fromMiddle = Length((u - 256) / 256, (v - 144) / 144);
        // The factor is 1.06 in the middle, 0.90 at the middle of the top edge, where fromMiddle
        // is 1, and 0.74 in the top left corner, where its square is 2.
        Rgba colour = Shade(wall, 1.06 - 0.16 * fromMiddle * fromMiddle);
        for (const Lump& lump : lumps) {
            const SlabLook look{lumpFace, lumpSide, 6, 3, 14};
            const Rgba lumpColour =
                PaintSlab([lump](double x, double y) { return Circle(x, y, lump.Centre, lump.Radius); }, look, u, v, aa);
            // Scaling alpha by 0.55 lets the wall show through face, side and outline alike, which
            // makes these lumps softer than the other slabs. Where lumps overlap, the later entry
            // lies on top.
            colour = Over(colour, {lumpColour.r, lumpColour.g, lumpColour.b, lumpColour.a * 0.55});
        }
        return colour;
    };
}

// ---- Icons, 128 x 128.

// The ball rolling down a grassy slope, streaks behind it.
Picture AdventureIcon() {
    const SlabLook hill{Green, GreenSide, 8, 5, 14};
    const Shape slope = [](double u, double v) {
        constexpr double angle = 0.32; // radians; the slope falls to the right
        const double du = u - 64;
        const double dv = v - 92;
        // Turns the sampled point into the box's own frame instead of turning the box. Since v
        // grows downwards, the right end lies lower: the long axis ends near (111, 108), from a
        // centre at (64, 92).
        return RoundedBox(du * Cos(angle) + dv * Sin(angle), -du * Sin(angle) + dv * Cos(angle), {0, 0}, 50, 13, 13);
    };
    const SlabLook ball{Terracotta, TerracottaSide, 6, 5, 14};
    // The circle's edge clears the slope's top face by only about 1.4 pixels. Moving the ball, the
    // hill or the angle means working that gap out again.
    const Shape tumbix = [](double u, double v) { return Circle(u, v, {66, 48}, 28); };
    const Shape shine = [](double u, double v) { return Circle(u, v, {56, 38}, 7); };
    const Shape streaks = [](double u, double v) {
        return std::min({Segment(u, v, {14, 38}, {28, 38}, 3.5), Segment(u, v, {8, 54}, {26, 54}, 3.5),
                         Segment(u, v, {14, 70}, {28, 70}, 3.5)});
    };
    // Order matters: the streaks go down before the ball and the shine after it, so the highlight
    // stays visible.
    return Stack({Slab(slope, hill), InlayOf(streaks, Cream, 2.5), Slab(tumbix, ball),
                  InlayOf(shine, Mix(Terracotta, Cream, 0.6), 0)});
}

Picture MonsterLoveIcon() {
    const SlabLook look{HeartRed, HeartSide, 8, 5, 16};
    const Shape heart = [](double u, double v) { return Heart(u, v, {64, 66}, 40); };
    const Shape shine = [](double u, double v) { return Circle(u, v, {42, 42}, 7); };
    return Stack({Slab(heart, look), InlayOf(shine, Mix(HeartRed, Cream, 0.6), 0)});
}

Picture Padlock() {
    const SlabLook shackle{Steel, SteelSide, 4, 4, 8};
    // The max with v - 64 cuts the ring off below v = 64, leaving an arch open at the bottom.
    const Shape loop = [](double u, double v) { return std::max(Ring(u, v, {64, 52}, 24, 7), v - 64); };
    const Shape legs = [](double u, double v) {
        // The legs stand at 40 and 88, the ring's radius of 24 either side of its centre, and
        // carry the arch down to v = 74.
        return std::min(RoundedBox(u, v, {40, 62}, 7, 12, 3), RoundedBox(u, v, {88, 62}, 7, 12, 3));
    };
    const SlabLook body{Gold, GoldSide, 8, 5, 14};
    const Shape box = [](double u, double v) { return RoundedBox(u, v, {64, 86}, 40, 28, 12); };
    const Shape keyhole = [](double u, double v) {
        return SmoothUnion(Circle(u, v, {64, 80}, 7), RoundedBox(u, v, {64, 92}, 3, 9, 2), 2);
    };
    // The box starts at v = 58 and is laid over the shackle, hiding both the arch's cut at 64 and
    // the feet of the legs at 74.
    return Stack({Slab(loop, shackle), Slab(legs, shackle), Slab(box, body), InlayOf(keyhole, Ink, 0)});
}

} // namespace

void FrontendGuiArt(Output& out) {
    // Empty pixels keep Ink's colour under zero alpha, so bilinear filtering at a sprite's edge
    // blends towards the outline colour and not some other hue.
    Rgba clear = Ink;
    clear.a = 0;
    Image atlas(AtlasSize, AtlasSize, clear);
    std::vector<AtlasSprite> sprites;

    // Rectangles are placed by hand as x, y, width and height, and must not overlap. The board,
    // sheet and icon column fill the top 512 rows; the wall, boxes and counter lie between 512 and
    // 800.
    PaintPicture(atlas, sprites, "MenuBoard", 0, 0, 512, 512, MenuBoard());
    PaintPicture(atlas, sprites, "CreditsPanel", 512, 0, 384, 512, CreditsSheet());
    PaintPicture(atlas, sprites, "IconAdventure", 896, 0, 128, 128, AdventureIcon());
    PaintPicture(atlas, sprites, "IconMonsterLove", 896, 128, 128, 128, MonsterLoveIcon());
    PaintPicture(atlas, sprites, "Padlock", 896, 256, 128, 128, Padlock());
    // The wall is opaque to its edges: a gutter keeps its neighbours from bleeding into it.
    PaintPicture(atlas, sprites, "LoadingBackdrop", 0, 512, 508, 284, LoadingBackdrop());
    PaintPicture(atlas, sprites, "TipBox", 512, 512, 512, 160, TipBox());
    PaintPicture(atlas, sprites, "MonsterLoveLocked", 512, 672, 256, 96, LockedButton());
    PaintPicture(atlas, sprites, "ClayCounter", 768, 672, 256, 96, ClayCounter());

    // Table order decides each button's cell in the grid below. Idle and press entries differ only
    // in squash; an off toggle swaps green for grey and adds the strike.
    const struct {
        const char* Name;
        Rgba Face;
        Rgba Side;
        double Squash;
        Shape Symbol;
        bool Struck;
    } buttons[] = {
        {"MenuButtonIdle", Orange, OrangeSide, 0, MenuBars, false},
        {"MenuButtonPress", Orange, OrangeSide, 1, MenuBars, false},
        {"ToggleMusicOn", Green, GreenSide, 0, MusicNote, false},
        {"ToggleMusicOff", Grey, GreySide, 0, MusicNote, true},
        {"ToggleSoundOn", Green, GreenSide, 0, Speaker, false},
        {"ToggleSoundOff", Grey, GreySide, 0, Speaker, true},
        {"ToggleTutorialsOn", Green, GreenSide, 0, InfoMark, false},
        {"ToggleTutorialsOff", Grey, GreySide, 0, InfoMark, true},
        {"FreeClayButtonIdle", Terracotta, TerracottaSide, 0, Plus, false},
        {"FreeClayButtonPress", Terracotta, TerracottaSide, 1, Plus, false},
        {"BackButtonIdle", Orange, OrangeSide, 0, BackArrow, false},
        {"BackButtonPress", Orange, OrangeSide, 1, BackArrow, false},
    };
    // Integer division gives 9 to a row. Two rows from y = 800 end exactly at 1024, so the grid
    // holds 18 buttons; a nineteenth would fall off the atlas.
    constexpr int perRow = AtlasSize / Round;
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const int x = static_cast<int>(i % perRow) * Round;
        // For example, entry 9 starts the second row at (0, 912), and entry 13, the last, lands at
        // (448, 912).
        const int y = 800 + static_cast<int>(i / perRow) * Round;
        PaintPicture(atlas, sprites, buttons[i].Name, x, y, Round, Round,
                     RoundButton(buttons[i].Face, buttons[i].Side, buttons[i].Squash, buttons[i].Symbol,
                                 buttons[i].Struck));
    }
    // Sorting happens after all painting and changes only the list, not the pixels. The names are
    // all different, so the order is fully determined although std::sort is not stable.
    std::sort(sprites.begin(), sprites.end(), [](const AtlasSprite& a, const AtlasSprite& b) { return a.Name < b.Name; });

    out.Atlas("GUI/Atlases/Frontend", atlas, sprites, TextureFilter::Bilinear);
    Json properties = Json::Object();
    // This path must stay the same as the one the atlas is written under above, or the material
    // points at another texture.
    properties.Set("_MainTex", AssetRef("GUI/Atlases/Frontend")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    out.Material("GUI/Materials/Frontend", MaterialFile("Widget/Sprite", std::move(properties)));
}

} // namespace artgen
