// The run screens' widget atlas: the results' panels, backdrop, border, badge and prize bar, the
// quest card's lines and skip button, the quest counter, the speed gauge's dial and needle, the
// power-play offer, picker and buy panel, the pause button and the menu's toggles, the power-up
// icons, the hearts overlay's slot and score badge, the tutorials' pointing hand, the spinning
// clay ball, the knocked-off crumbs and the star burst. The same flat clay as the other atlases:
// soft rims, a darker side below each face, a bold dark outline and a faint mottle in the clay.
//
// The tinted twin draws the same picture through the hue matrix ("Hsv/WidgetMatrix"), so the
// sprites meant for it (the heart slot, the offer's button) are painted in the red base the
// monsters and the pill are painted in: a hue turn gives them the colour of the monster or pill
// they stand for, as white would never change.
#include "ClaySlab.h"
#include "Maths.h"
#include "MonsterArtKit.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "WidgetArtKit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

using widgets::Faded;
using widgets::Heart;
using widgets::InlayOf;
using widgets::PaintPicture;
using widgets::Picture;
using widgets::Ring;
using widgets::Segment;
using widgets::Slab;
using widgets::Stack;

constexpr int AtlasSize = 1024;
// Between sprites, so bilinear sampling at one sprite's edge never reaches its neighbour.
constexpr int Gutter = 2;

using widgets::Clear;
using widgets::Cream;
const Rgba CreamSide = FromBytes(204, 150, 92);
const Rgba BoardFace = FromBytes(248, 214, 150);
const Rgba BoardSide = FromBytes(196, 132, 70);
const Rgba Mint = FromBytes(214, 238, 206);
const Rgba MintSide = FromBytes(118, 168, 112);
const Rgba Peach = FromBytes(250, 196, 140);
const Rgba PeachSide = FromBytes(206, 126, 66);
const Rgba Lilac = FromBytes(214, 190, 246);
const Rgba LilacSide = FromBytes(136, 104, 190);
const Rgba Sky = FromBytes(190, 226, 250);
const Rgba SkySide = FromBytes(96, 148, 200);
const Rgba Orange = FromBytes(250, 168, 58);
const Rgba OrangeSide = FromBytes(190, 106, 30);
const Rgba Green = FromBytes(120, 196, 80);
const Rgba GreenSide = FromBytes(66, 128, 46);
const Rgba Grey = FromBytes(176, 172, 168);
const Rgba GreySide = FromBytes(112, 108, 106);
const Rgba Terracotta = FromBytes(214, 110, 72);
const Rgba TerracottaSide = FromBytes(150, 70, 44);
const Rgba Pink = FromBytes(250, 150, 180);
const Rgba PinkSide = FromBytes(196, 84, 120);
const Rgba HeartRed = FromBytes(232, 66, 86);
const Rgba Gold = FromBytes(246, 198, 64);
const Rgba GoldSide = FromBytes(178, 124, 28);
const Rgba Purple = FromBytes(150, 96, 210);
const Rgba PurpleSide = FromBytes(92, 52, 150);
const Rgba Trough = FromBytes(110, 74, 54);
const Rgba TroughSide = FromBytes(70, 44, 34);
const Rgba NoRed = FromBytes(220, 48, 48);
const Rgba Skin = FromBytes(252, 214, 176);
const Rgba SkinSide = FromBytes(214, 150, 110);
// The red base (green equal to blue) of the tinted sprites: the monsters' own clay, so a heart
// turned to a rascal's colour is that rascal's colour.
const Rgba BaseRed = monsters::Red(0);
const Rgba BaseRedSide = monsters::Red(-0.35);
const Rgba BaseRedLight = monsters::Red(0.7);

// ---- Shared shapes and looks.

// The clay's faint mottle, so large faces read as hand-pressed rather than printed.
Picture Mottled(Picture picture, std::uint64_t seed, double amount) {
    return [picture = std::move(picture), noise = Noise(seed), amount](double u, double v, double aa) {
        const Rgba colour = picture(u, v, aa);
        return Shade(colour, 1 + amount * noise.Tiled(u / 512, v / 512, 24, 2));
    };
}

// Every pixel's green and blue made equal, so a hue turn leaves no stray tint in the outline.
Picture RedBased(Picture picture) {
    return [picture = std::move(picture)](double u, double v, double aa) {
        Rgba colour = picture(u, v, aa);
        const double gb = (colour.g + colour.b) / 2;
        colour.g = gb;
        colour.b = gb;
        return colour;
    };
}

// A board filling a `width` by `height` sprite: the face above, its side showing below.
Shape BoardShape(double width, double height, double thickness, double margin, double radius) {
    const double halfWidth = width / 2 - margin;
    const double halfHeight = (height - thickness) / 2 - margin;
    const Point centre{width / 2, margin + halfHeight};
    return [=](double u, double v) { return RoundedBox(u, v, centre, halfWidth, halfHeight, radius); };
}

Picture Board(double width, double height, Rgba face, Rgba side, double radius, std::uint64_t seed) {
    const double thickness = std::clamp(height * 0.09, 6.0, 14.0);
    const SlabLook look{face, side, thickness, 5, std::min(24.0, height * 0.22)};
    return Mottled(Slab(BoardShape(width, height, thickness, 4, radius), look), seed, 0.035);
}

// A round dimple pressed into a face: shadowed under its upper rim, lit on its lower one, with a
// thin dark line round it.
Picture Dimple(Point centre, double radius, Rgba face) {
    return [=](double u, double v, double aa) {
        const double d = Circle(u, v, centre, radius);
        if (d > 1.5 + aa) {
            return Clear;
        }
        const double lit = Clamp01((v - centre.V) / radius);
        const double rim = SmoothStep(-radius * 0.45, 0, d);
        Rgba colour = Shade(face, 0.9 - 0.08 * rim * (1 - lit) + 0.08 * rim * lit);
        colour = Mix(Ink, colour, SmoothStep(1.2 - aa / 2, 1.2 + aa / 2, std::fabs(d)));
        colour.a = 1 - SmoothStep(1.2 - aa / 2, 1.2 + aa / 2, d);
        return colour;
    };
}

// A shine spot on a rounded piece.
Picture Shine(Point centre, double rx, double ry, Rgba colour, double opacity) {
    return Faded(InlayOf([=](double u, double v) { return (Length((u - centre.U) / rx, (v - centre.V) / ry) - 1) * std::min(rx, ry); },
                         colour, 0),
                 opacity);
}

// A pill button `width` by `height`, squashed down by `squash` (0 up, 1 fully down).
Picture PillButton(double width, double height, Rgba face, Rgba side, double squash) {
    const double lip = 9 * (1 - 0.7 * squash);
    const double ground = height - 4;
    const double faceHeight = (height - 20) * (1 - 0.12 * squash);
    const double faceBottom = ground - lip;
    const double top = faceBottom - faceHeight;
    const double halfWidth = (width / 2 - 6) * (1 + 0.03 * squash);
    const Point centre{width / 2, (top + faceBottom) / 2};
    const Shape shape = [=](double u, double v) { return RoundedBox(u, v, centre, halfWidth, faceHeight / 2, faceHeight / 2); };
    return Stack({Slab(shape, {face, side, lip, 4, 14}),
                  Shine({width * 0.22, top + faceHeight * 0.3}, width * 0.08, faceHeight * 0.14, Cream, 0.5)});
}

// A round button 72 across, pressed down by `squash`; the symbol is given about the raised face.
Picture RoundButton(Rgba face, Rgba side, double squash, const Shape& symbol, const Rgba& symbolFill, bool struck) {
    const double lift = 6 * (1 - 0.75 * squash);
    const double drop = 6 - lift;
    const Shape disc = [drop](double u, double v) { return Circle(u, v, {36, 32 + drop}, 29); };
    const Shape moved = [symbol, drop](double u, double v) { return symbol(u, v - drop); };
    std::vector<Picture> layers{Slab(disc, {face, side, lift, 4, 10}), InlayOf(moved, symbolFill, 2.5)};
    if (struck) {
        layers.push_back(InlayOf([drop](double u, double v) { return Segment(u, v, {18, 52 + drop}, {54, 14 + drop}, 3.5); },
                                 NoRed, 2.5));
    }
    return Stack(std::move(layers));
}

// The signed distance to a closed polygon through `points`.
double Polygon(double u, double v, const std::vector<Point>& points) {
    double nearest = 1e18;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        const double eu = b.U - a.U;
        const double ev = b.V - a.V;
        const double wu = u - a.U;
        const double wv = v - a.V;
        const double t = Clamp01((wu * eu + wv * ev) / (eu * eu + ev * ev));
        nearest = std::min(nearest, Length(wu - eu * t, wv - ev * t));
        if ((a.V > v) != (b.V > v) && u < a.U + (v - a.V) * eu / ev) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

// A five-pointed star about `centre`, `outer` to its points and `inner` to its dips, a point up.
std::vector<Point> StarPoints(Point centre, double outer, double inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double angle = Pi * i / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.U + r * Sin(angle), centre.V - r * Cos(angle)});
    }
    return points;
}

// ---- Panels.

Picture ClayLump(Point centre, double size) {
    const Shape lump = [=](double u, double v) {
        return SmoothUnion(Circle(u, v, centre, size), Circle(u, v, {centre.U + size * 0.6, centre.V - size * 0.45}, size * 0.55),
                           size * 0.35);
    };
    return Stack({Slab(lump, {Terracotta, TerracottaSide, size * 0.25, 3.5, size * 0.45}),
                  Shine({centre.U - size * 0.35, centre.V - size * 0.35}, size * 0.22, size * 0.16, Cream, 0.6)});
}

Picture ClayPanel() {
    const Shape pill = BoardShape(240, 96, 8, 4, 40);
    return Stack({Mottled(Slab(pill, {Cream, CreamSide, 8, 5, 20}), 0x41A1, 0.03), ClayLump({50, 44}, 22)});
}

Picture SocketPanel(double width, double height, Rgba face, Rgba side, Point socket, double socketRadius,
                    std::uint64_t seed) {
    return Stack({Board(width, height, face, side, std::min(height * 0.4, 40.0), seed), Dimple(socket, socketRadius, face)});
}

Picture PickerPanel() {
    std::vector<Picture> layers{Board(420, 120, BoardFace, BoardSide, 36, 0x41A7)};
    // Four dimples, one under each toggle, at the quarters of the width.
    for (int i = 0; i < 4; ++i) {
        layers.push_back(Dimple({420 * (i + 0.5) / 4, 54}, 38, BoardFace));
    }
    return Stack(std::move(layers));
}

// The results' backdrop: a big peach board held up by two clay pins, a lighter window in it.
Picture ResultsBackdrop() {
    const SlabLook look{Peach, PeachSide, 18, 7, 40};
    const Shape board = [](double u, double v) { return RoundedBox(u, v, {300, 166}, 288, 158, 56); };
    const SlabLook pin{Orange, OrangeSide, 6, 4, 10};
    return Stack({Mottled(Slab(board, look), 0x41B0, 0.04), Slab([](double u, double v) { return Circle(u, v, {62, 48}, 16); }, pin),
                  Slab([](double u, double v) { return Circle(u, v, {538, 48}, 16); }, pin)});
}

// A rope of gold clay round the number it highlights; clear inside.
Picture Border() {
    const Shape rope = [](double u, double v) { return std::fabs(RoundedBox(u, v, {190, 66}, 178, 56, 44)) - 7; };
    return Stack({Slab(rope, {Gold, GoldSide, 6, 4, 7}),
                  // Little pressed marks along the rope, as a thumb leaves them.
                  [rope](double u, double v, double aa) {
                      const double d = rope(u, v);
                      if (d > 0) {
                          return Clear;
                      }
                      const double marks = 0.5 + 0.5 * Sin((u + v) * 0.35);
                      Rgba colour = Shade(Gold, 0.92);
                      colour.a = (1 - SmoothStep(-aa, 0, d)) * SmoothStep(0.7, 0.95, marks) * 0.5;
                      return colour;
                  }});
}

Picture BestBadge() {
    const Shape ribbonLeft = [](double u, double v) {
        return std::max(Segment(u, v, {40, 54}, {26, 88}, 9), -(v - 56));
    };
    const Shape ribbonRight = [](double u, double v) {
        return std::max(Segment(u, v, {56, 54}, {70, 88}, 9), -(v - 56));
    };
    return Stack({Slab(ribbonLeft, {HeartRed, FromBytes(160, 32, 52), 3, 3.5, 5}),
                  Slab(ribbonRight, {HeartRed, FromBytes(160, 32, 52), 3, 3.5, 5}),
                  Slab([](double u, double v) { return Circle(u, v, {48, 42}, 34); }, {Gold, GoldSide, 5, 4, 10}),
                  InlayOf([star = StarPoints({48, 43}, 24, 11)](double u, double v) { return Polygon(u, v, star) - 1.5; }, Cream, 2.5),
                  Shine({34, 26}, 6, 4, Cream, 0.5)});
}

// The bar's trough: a dark channel pressed into a clay rim.
Picture BarFrame() {
    const Shape rim = BoardShape(300, 40, 5, 2, 15);
    const Shape channel = [](double u, double v) { return RoundedBox(u, v, {150, 17}, 140, 9, 9); };
    return Stack({Slab(rim, {BoardFace, BoardSide, 5, 3.5, 8}), InlayOf(channel, Trough, 0),
                  Faded(InlayOf([](double u, double v) { return RoundedBox(u, v, {150, 12}, 136, 3, 3); }, TroughSide, 0), 0.7)});
}

// The bar's fill: a rod of bright green clay with a shine along its top.
Picture BarFill() {
    const Shape rod = [](double u, double v) { return RoundedBox(u, v, {146, 14}, 144, 12, 12); };
    return Stack({Slab(rod, {Green, GreenSide, 3, 2.5, 7}),
                  Faded(InlayOf([](double u, double v) { return RoundedBox(u, v, {146, 8}, 132, 2.5, 2.5); }, Cream, 0), 0.55)});
}

Picture PowerPlayBlob() {
    const Shape blob = [](double u, double v) {
        return SmoothUnion(Circle(u, v, {36, 34}, 27), Circle(u, v, {54, 20}, 10), 8);
    };
    return Stack({Slab(blob, {Purple, PurpleSide, 5, 4, 10}), Shine({24, 22}, 7, 5, Cream, 0.55)});
}

// The speed gauge's face: a cream board with a half ring of green, gold and red clay over its
// hub, a tick at each fifth of the needle's sweep, and room below the hub for the word.
constexpr Point DialHub{90, 72};

// The signed distance to the line through the hub at `degrees` from straight up (positive
// clockwise): negative on its anticlockwise side.
double BeyondSpoke(double u, double v, double degrees) {
    const double angle = degrees * Pi / 180;
    return (u - DialHub.U) * Cos(angle) + (v - DialHub.V) * Sin(angle);
}

Picture SpeedDial() {
    const Shape arc = [](double u, double v) { return std::max(Ring(u, v, DialHub, 52, 7), v - DialHub.V); };
    const Shape slow = [arc](double u, double v) { return std::max(arc(u, v), BeyondSpoke(u, v, -30)); };
    const Shape brisk = [arc](double u, double v) {
        return std::max({arc(u, v), -BeyondSpoke(u, v, -30), BeyondSpoke(u, v, 30)});
    };
    const Shape fast = [arc](double u, double v) { return std::max(arc(u, v), -BeyondSpoke(u, v, 30)); };
    const Shape ticks = [](double u, double v) {
        double nearest = 1e18;
        for (int i = -2; i <= 2; ++i) {
            const double angle = 40.0 * i * Pi / 180;
            const Point inner{DialHub.U + 33 * Sin(angle), DialHub.V - 33 * Cos(angle)};
            const Point outer{DialHub.U + 41 * Sin(angle), DialHub.V - 41 * Cos(angle)};
            nearest = std::min(nearest, Segment(u, v, inner, outer, 1.8));
        }
        return nearest;
    };
    return Stack({Board(180, 120, Cream, CreamSide, 40, 0x41AA), Slab(slow, {Green, GreenSide, 3, 2.5, 4}),
                  Slab(brisk, {Gold, GoldSide, 3, 2.5, 4}), Slab(fast, {NoRed, FromBytes(150, 24, 24), 3, 2.5, 4}),
                  InlayOf(ticks, Ink, 0), Slab([](double u, double v) { return Circle(u, v, DialHub, 9); }, {Trough, TroughSide, 3, 2.5, 4})});
}

// The gauge's needle, pointing up from a round foot that sits on the dial's hub.
Picture SpeedNeedle() {
    const Shape needle = [](double u, double v) {
        return std::min(Polygon(u, v, {{4, 52}, {8, 4}, {12, 52}}) - 0.5, Circle(u, v, {8, 52}, 6));
    };
    return Slab(needle, {NoRed, FromBytes(150, 24, 24), 2, 2, 3});
}

Picture CantAfford() {
    const Shape mark = [](double u, double v) {
        return std::min(Segment(u, v, {18, 9}, {18, 19}, 3), Circle(u, v, {18, 26}, 3));
    };
    return Stack({Slab([](double u, double v) { return Circle(u, v, {18, 17}, 15); }, {NoRed, FromBytes(150, 24, 24), 3, 2.5, 6}),
                  InlayOf(mark, Cream, 0)});
}

Picture ScoreBadge() {
    const Shape badge = BoardShape(110, 72, 6, 3, 28);
    const Shape heart = [](double u, double v) { return Heart(u, v, {26, 34}, 14); };
    return Stack({Slab(badge, {Pink, PinkSide, 6, 4, 14}), Slab(heart, {HeartRed, FromBytes(160, 32, 52), 3, 2.5, 5})});
}

// ---- Buttons and icons.

double PauseBars(double u, double v) {
    return std::min(RoundedBox(u, v, {28, 32}, 5, 13, 3), RoundedBox(u, v, {44, 32}, 5, 13, 3));
}

double MusicNote(double u, double v) {
    const double head = (Length((u - 30) / 8, (v - 42) / 6) - 1) * 6;
    const double stem = Segment(u, v, {37, 40}, {37, 18}, 2.5);
    const double flag = Segment(u, v, {37, 18}, {48, 26}, 3);
    return std::min({head, stem, flag});
}

double Speaker(double u, double v) {
    const double box = RoundedBox(u, v, {24, 32}, 5, 7, 2);
    const double t = Clamp01((u - 26) / 12);
    const double cone = std::max(std::fabs(v - 32) - (7 + 8 * t), std::max(26 - u, u - 38));
    const double wave1 = std::max(Ring(u, v, {38, 32}, 7, 2), 40 - u);
    const double wave2 = std::max(Ring(u, v, {38, 32}, 13, 2), 41 - u);
    return std::min({box, cone, wave1, wave2});
}

// The power-play pill lying across the button.
double PillSymbol(double u, double v) { return Segment(u, v, {32, 56}, {68, 40}, 12); }

// The offer's button, in the red base so the launched pill's colour turns it.
Picture OfferButton() {
    const Shape disc = [](double u, double v) { return Circle(u, v, {50, 46}, 42); };
    return RedBased(Stack({Slab(disc, {BaseRed, BaseRedSide, 8, 5, 16}), InlayOf(PillSymbol, BaseRedLight, 3),
                           InlayOf([](double u, double v) { return Segment(u, v, {38, 47}, {50, 42}, 3.5); }, FromBytes(255, 250, 250), 0),
                           Shine({30, 26}, 8, 6, FromBytes(255, 235, 235), 0.5)}));
}

Picture HeartSlot() {
    const Shape heart = [](double u, double v) { return Heart(u, v, {36, 38}, 26); };
    return RedBased(Stack({Slab(heart, {BaseRed, BaseRedSide, 6, 4.5, 14}), Shine({24, 22}, 6, 4.5, BaseRedLight, 0.7)}));
}

// The power-up icons, each on a cream disc so it reads against any panel.
Picture IconDisc(std::vector<Picture> symbol) {
    std::vector<Picture> layers{Slab([](double u, double v) { return Circle(u, v, {32, 30}, 27); }, {Cream, CreamSide, 4, 3.5, 8})};
    layers.insert(layers.end(), symbol.begin(), symbol.end());
    return Stack(std::move(layers));
}

// A teardrop of flame, white-hot at its root.
Picture FlameIcon() {
    const Shape flame = [](double u, double v) {
        return SmoothUnion(Circle(u, v, {32, 38}, 13), Segment(u, v, {31, 34}, {37, 11}, 3.5), 10);
    };
    const Shape core = [](double u, double v) {
        return SmoothUnion(Circle(u, v, {32, 41}, 6.5), Segment(u, v, {32, 40}, {34, 27}, 2), 5);
    };
    return IconDisc({Slab(flame, {FromBytes(246, 110, 30), FromBytes(190, 60, 20), 2, 2.5, 6}),
                     InlayOf(core, FromBytes(255, 230, 120), 0)});
}

Picture ClayJacketIcon() {
    const Shape shell = [](double u, double v) { return Circle(u, v, {32, 31}, 19); };
    const Shape ball = [](double u, double v) { return Circle(u, v, {32, 31}, 11); };
    return IconDisc({Slab(shell, {FromBytes(196, 120, 70), FromBytes(140, 78, 40), 3, 3, 7}),
                     InlayOf(ball, Terracotta, 2.5), Shine({26, 24}, 4, 3, Cream, 0.6)});
}

// Four arrows pressing in on a small ball.
Picture ShrinkIcon() {
    const Shape arrows = [](double u, double v) {
        double d = 1e9;
        const Point corners[] = {{15, 13}, {49, 13}, {15, 47}, {49, 47}};
        for (const Point& corner : corners) {
            const double du = corner.U < 32 ? 1 : -1;
            const double dv = corner.V < 30 ? 1 : -1;
            const Point head{corner.U + du * 10, corner.V + dv * 10};
            d = std::min({d, Segment(u, v, corner, head, 3), Segment(u, v, head, {head.U - du * 8, head.V}, 3),
                          Segment(u, v, head, {head.U, head.V - dv * 8}, 3)});
        }
        return d;
    };
    return IconDisc({InlayOf([](double u, double v) { return Circle(u, v, {32, 30}, 7); }, Terracotta, 2.5),
                     InlayOf(arrows, FromBytes(90, 176, 236), 2)});
}

// A fingertip coming down on a splat.
Picture SplatFingerIcon() {
    const Shape splat = [](double u, double v) {
        double d = (Length((u - 30) / 16, (v - 44) / 7) - 1) * 7;
        for (int i = 0; i < 5; ++i) {
            const double a = 0.3 + i * 0.62;
            d = SmoothUnion(d, Circle(u, v, {30 + Cos(a) * 17, 44 + Sin(a) * 6 - 2}, 4), 3);
        }
        return d;
    };
    const Shape finger = [](double u, double v) { return Segment(u, v, {42, 8}, {34, 32}, 8); };
    const Shape nail = [](double u, double v) {
        return (Length((u - 35.5) / 4.2, (v - 29) / 3) - 1) * 3;
    };
    return IconDisc({Slab(splat, {HeartRed, FromBytes(160, 32, 52), 2, 2.5, 5}), Slab(finger, {Skin, SkinSide, 2, 3, 6}),
                     InlayOf(nail, FromBytes(255, 236, 226), 1.2)});
}

// A hand pointing up, the fingertip at (36, 4).
Picture PointingHand() {
    const Shape hand = [](double u, double v) {
        const double finger = Segment(u, v, {36, 12}, {36, 38}, 8);
        const double palm = RoundedBox(u, v, {39, 50}, 17, 13, 10);
        const double thumb = Segment(u, v, {23, 50}, {15, 39}, 6);
        return SmoothUnion(SmoothUnion(finger, palm, 4), thumb, 3);
    };
    // The curled fingers' creases across the palm.
    const Shape creases = [](double u, double v) {
        return std::min({Segment(u, v, {46, 42}, {54, 42}, 1.4), Segment(u, v, {46, 49}, {55, 49}, 1.4),
                         Segment(u, v, {46, 56}, {54, 56}, 1.4)});
    };
    const Shape cuff = [](double u, double v) { return RoundedBox(u, v, {39, 65}, 16, 4.5, 3); };
    return Stack({Slab(hand, {Skin, SkinSide, 3, 3.5, 8}), InlayOf(creases, SkinSide, 0), Slab(cuff, {Sky, SkySide, 2, 3, 4}),
                  Shine({32, 15}, 2.5, 5, Cream, 0.6)});
}

// ---- The clay ball spinning, frame by frame: marks pressed into it turn round its axis.

Picture ClayBall(int frame, int frames) {
    const Point centre{48, 46};
    constexpr double radius = 38;
    const Shape ball = [=](double u, double v) { return Circle(u, v, centre, radius); };
    const double turn = 2 * Pi * frame / frames;
    struct Mark {
        double Longitude, Latitude, Size;
    };
    const Mark marks[] = {{0.0, 0.3, 0.22}, {1.6, -0.35, 0.18}, {3.3, 0.05, 0.25}, {4.7, 0.55, 0.15}};
    const Picture body = Slab(ball, {Terracotta, TerracottaSide, 4, 4.5, 18});
    return [=](double u, double v, double aa) {
        Rgba colour = body(u, v, aa);
        const double x = (u - centre.U) / radius;
        const double y = (v - centre.V) / radius;
        const double rr = x * x + y * y;
        if (rr >= 0.86) {
            return colour;
        }
        const double z = std::sqrt(1 - rr);
        for (const Mark& mark : marks) {
            const double lon = mark.Longitude + turn;
            const double mx = Sin(lon) * Cos(mark.Latitude);
            const double my = -Sin(mark.Latitude);
            const double mz = Cos(lon) * Cos(mark.Latitude);
            if (mz <= 0.05) {
                continue;
            }
            const double dot = x * mx + y * my + z * mz;
            const double angle = std::sqrt(std::max(0.0, 2 - 2 * dot));
            const double edge = SmoothStep(mark.Size, mark.Size - 0.04, angle);
            const double inner = SmoothStep(mark.Size - 0.03, mark.Size - 0.09, angle);
            colour = Mix(colour, Shade(TerracottaSide, 0.8), edge * 0.85);
            colour = Mix(colour, Shade(Terracotta, 0.9), inner * 0.8);
        }
        // The light stays put while the ball turns under it.
        const double shine = SmoothStep(0.3, 0.1, Length(x + 0.38, y + 0.42));
        return Mix(colour, Cream, shine * 0.55);
    };
}

// ---- Crumbs of clay knocked off: a lump cracks and flies apart.

Picture KnockedOff(int frame) {
    const double t = frame / 3.0;
    struct Bit {
        Point From;
        double Radius;
        Point Fly;
    };
    const Bit bits[] = {{{28, 30}, 10, {-14, -10}}, {{38, 28}, 9, {12, -14}}, {{32, 38}, 9, {-4, 14}}, {{40, 38}, 6, {16, 8}},
                        {{24, 38}, 5, {-16, 6}}};
    std::vector<Picture> layers;
    for (const Bit& bit : bits) {
        const Point at{bit.From.U + bit.Fly.U * t, bit.From.V + bit.Fly.V * t};
        const double r = bit.Radius * (1 - 0.3 * t) + (frame == 0 ? 3 : 0);
        layers.push_back(Slab([at, r](double u, double v) { return Circle(u, v, at, r); }, {Terracotta, TerracottaSide, 2.5, 2.5, 5}));
    }
    return Faded(Stack(std::move(layers)), 1 - 0.35 * t * t);
}

// A burst of soft gold rays behind a prize, fading to clear at its rim.
Picture StarBurst() {
    return [](double u, double v, double) {
        const double x = u - 128;
        const double y = v - 128;
        const double r = Length(x, y) / 128;
        if (r >= 1) {
            return Clear;
        }
        const double angle = std::atan2(y, x);
        const double rays = 0.5 + 0.5 * Cos(angle * 12);
        const double glow = SmoothStep(0.5, 0.0, r);
        const double rayAlpha = SmoothStep(0.35, 0.9, rays) * (1 - SmoothStep(0.5, 1.0, r));
        Rgba colour = Mix(Gold, FromBytes(255, 250, 220), glow);
        colour.a = Clamp01(0.85 * rayAlpha + 0.9 * glow);
        return colour;
    };
}

// ---- The sheet.

struct SpriteRecipe {
    std::string Name;
    int Width;
    int Height;
    double Scale; // design units per pixel: above 1 for a sprite drawn smaller than its widget
    Picture Draw;
};

std::vector<SpriteRecipe> Recipes() {
    std::vector<SpriteRecipe> recipes = {
        // The largest backdrops are drawn at half their size; their widgets stretch them back.
        {"ResultsBackdrop", 300, 180, 2, ResultsBackdrop()},
        {"StarBurst", 128, 128, 2, StarBurst()},
        {"QuestLinePanel", 560, 110, 1, SocketPanel(560, 110, Cream, CreamSide, {58, 50}, 38, 0x41A4)},
        {"NextPrizePanel", 360, 130, 1, Board(360, 130, Mint, MintSide, 40, 0x41A2)},
        {"DistancePanel", 360, 120, 1, Board(360, 120, Cream, CreamSide, 40, 0x41A3)},
        {"OfferPanel", 300, 140, 1, Board(300, 140, Lilac, LilacSide, 44, 0x41A6)},
        {"Border", 380, 140, 1, Border()},
        {"PickerPanel", 420, 120, 1, PickerPanel()},
        {"BuyPanel", 420, 120, 1, Board(420, 120, Sky, SkySide, 40, 0x41A8)},
        {"InfoPanel", 420, 100, 1, Board(420, 100, BoardFace, BoardSide, 36, 0x41A5)},
        {"ClayPanel", 240, 96, 1, ClayPanel()},
        {"BestBadge", 96, 96, 1, BestBadge()},
        {"OfferButton", 100, 100, 1, OfferButton()},
        {"CounterPanel", 200, 80, 1, SocketPanel(200, 80, Cream, CreamSide, {38, 36}, 27, 0x41A9)},
        {"SpeedDial", 180, 120, 1, SpeedDial()},
        {"SpeedNeedle", 16, 60, 1, SpeedNeedle()},
        {"ScoreBadge", 110, 72, 1, ScoreBadge()},
        {"PowerPlayBlob", 72, 72, 1, PowerPlayBlob()},
        {"PauseButtonIdle", 72, 72, 1, RoundButton(Orange, OrangeSide, 0, PauseBars, Cream, false)},
        {"PauseButtonPressed", 72, 72, 1, RoundButton(Orange, OrangeSide, 1, PauseBars, Cream, false)},
        {"MusicOn", 72, 72, 1, RoundButton(Green, GreenSide, 0, MusicNote, Cream, false)},
        {"MusicOff", 72, 72, 1, RoundButton(Grey, GreySide, 0, MusicNote, Cream, true)},
        {"SoundOn", 72, 72, 1, RoundButton(Green, GreenSide, 0, Speaker, Cream, false)},
        {"SoundOff", 72, 72, 1, RoundButton(Grey, GreySide, 0, Speaker, Cream, true)},
        {"HeartSlot", 72, 72, 1, HeartSlot()},
        {"PointingHand", 72, 72, 1, PointingHand()},
        {"SkipButtonIdle", 170, 60, 1, PillButton(170, 60, Orange, OrangeSide, 0)},
        {"SkipButtonPressed", 170, 60, 1, PillButton(170, 60, Orange, OrangeSide, 1)},
        {"BuyButtonIdle", 170, 60, 1, PillButton(170, 60, Green, GreenSide, 0)},
        {"BuyButtonPressed", 170, 60, 1, PillButton(170, 60, Green, GreenSide, 1)},
        {"PowerUpFlame", 64, 64, 1, FlameIcon()},
        {"PowerUpClayJacket", 64, 64, 1, ClayJacketIcon()},
        {"PowerUpShrink", 64, 64, 1, ShrinkIcon()},
        {"PowerUpSplatFinger", 64, 64, 1, SplatFingerIcon()},
        {"BarFrame", 300, 40, 1, BarFrame()},
        {"BarFill", 292, 30, 1, BarFill()},
        {"CantAfford", 36, 36, 1, CantAfford()},
    };
    constexpr int spinFrames = 12;
    for (int i = 0; i < spinFrames; ++i) {
        recipes.push_back({"ClayBallSpin" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), 96, 96, 1, ClayBall(i, spinFrames)});
    }
    for (int i = 0; i < 4; ++i) {
        recipes.push_back({"KnockedOff0" + std::to_string(i + 1), 64, 64, 1, KnockedOff(i)});
    }
    return recipes;
}

// Shelves filled left to right, tallest sprites first; throws when the sheet is full.
std::vector<AtlasSprite> Pack(std::vector<SpriteRecipe>& recipes) {
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const SpriteRecipe& a, const SpriteRecipe& b) { return a.Height > b.Height; });
    std::vector<AtlasSprite> places;
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (const SpriteRecipe& recipe : recipes) {
        if (x + recipe.Width > AtlasSize) {
            x = 0;
            y += shelf + Gutter;
            shelf = 0;
        }
        if (y + recipe.Height > AtlasSize) {
            throw std::logic_error("GUI/Atlases/RunScreens is full at " + recipe.Name);
        }
        places.push_back({recipe.Name, x, y, recipe.Width, recipe.Height});
        x += recipe.Width + Gutter;
        shelf = std::max(shelf, recipe.Height);
    }
    return places;
}

Json WidgetMaterial(const std::string& shader) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef("GUI/Atlases/RunScreens")).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    if (shader != "Widget/Sprite") {
        properties.Set("_HueShift", Json::Number(0)).Set("_Sat", Json::Number(1)).Set("_Val", Json::Number(1));
    }
    return MaterialFile(shader, std::move(properties));
}

} // namespace

void RunScreensArt(Output& out) {
    std::vector<SpriteRecipe> recipes = Recipes();
    std::vector<AtlasSprite> sprites = Pack(recipes);
    Image atlas(AtlasSize, AtlasSize, Clear);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const SpriteRecipe& recipe = recipes[i];
        std::vector<AtlasSprite> painted;
        PaintPicture(atlas, painted, recipe.Name, sprites[i].X, sprites[i].Y, recipe.Width, recipe.Height, recipe.Draw,
                     recipe.Scale);
    }
    std::sort(sprites.begin(), sprites.end(), [](const AtlasSprite& a, const AtlasSprite& b) { return a.Name < b.Name; });
    out.Atlas("GUI/Atlases/RunScreens", atlas, sprites, TextureFilter::Bilinear);
    // The tinted twin names the same picture and sprites; only its material differs.
    out.SpriteList("GUI/Atlases/RunScreensTint", sprites, AtlasSize, AtlasSize);
    out.Material("GUI/Materials/RunScreens", WidgetMaterial("Widget/Sprite"));
    out.Material("GUI/Materials/RunScreensTint", WidgetMaterial("Hsv/WidgetMatrix"));
}

} // namespace artgen
