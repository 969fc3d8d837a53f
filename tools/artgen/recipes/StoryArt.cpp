// The story's pictures: six cards that tell how the ball came to be (the prize machine arrives
// over the map, kneads clay into the ball, the ball squashes monsters down the first hill with
// the avalanche behind it, strikes the boss at the bottom and flies, and the machine catches the
// clay), the title card, two completion cards and a confetti scrap. Pictures only, no words, so
// they read in any language. The characters come from their own recipes' figures, so they look
// as they do in play. Each card is framed in a rounded border and clear outside it, drawn through
// an alpha-blended material so its corners stay soft.
#include "CharacterFigures.h"
#include "Maths.h"
#include "MonsterArtFigures.h"
#include "MonsterArtKit.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"
#include "WorldMapShapes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {
namespace {

using monsters::Figure;
using monsters::P2;
using monsters::Piece;
using monsters::Sdf;

const std::string Cards = "Story/Cards/";
const std::string Particles = "Story/Particles/";
const std::string Materials = "Story/Materials/";
const std::string Meshes = "Story/Meshes/";

constexpr int CardWidth = 512;
constexpr int CardHeight = 288;
constexpr int TitleHeight = 256;

// ---- painting ------------------------------------------------------------------------------------

// A picture: the ground under the clay (sky, hills, glows) at a point, and the clay pieces over
// it, back first. Points are pixel centres with y up from the bottom row.
struct Scene {
    int Width = CardWidth;
    int Height = CardHeight;
    std::uint64_t Seed = 0;
    std::function<Rgba(P2)> Ground;
    Figure Clay;
    // The card's rounded border; a scrap has none.
    bool Framed = true;
    // How far edges wander, pixels: a hand-rolled look, less on a tiny scrap.
    double Wobble = 0.8;
};

constexpr double Corner = 22;
constexpr double Border = 5;
// Pieces are painted in square cells with only the pieces that can reach them.
constexpr int Cell = 8;
constexpr double Reach = Cell * 0.7072 + 0.5 + 1 + 4;

double Dist(P2 a, P2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

double FrameDistance(const Scene& scene, P2 p) {
    const double hx = scene.Width / 2.0 - 0.5;
    const double hy = scene.Height / 2.0 - 0.5;
    const double qx = std::fabs(p.x - scene.Width / 2.0) - (hx - Corner);
    const double qy = std::fabs(p.y - scene.Height / 2.0) - (hy - Corner);
    const double outside = std::sqrt(std::max(qx, 0.0) * std::max(qx, 0.0) + std::max(qy, 0.0) * std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - Corner;
}

void PaintRows(Image& image, const Scene& scene, int firstRow, int rows, const Noise& wobble, const Noise& grain) {
    std::vector<Piece> near;
    for (int top = firstRow; top < firstRow + rows; top += Cell) {
        for (int left = 0; left < scene.Width; left += Cell) {
            const P2 centre{left + Cell / 2.0, scene.Height - top - Cell / 2.0};
            near.clear();
            for (const Piece& piece : scene.Clay) {
                if (piece.Shape(centre) < Reach) {
                    near.push_back(piece);
                }
            }
            for (int y = top; y < std::min(top + Cell, scene.Height); ++y) {
                for (int x = left; x < std::min(left + Cell, scene.Width); ++x) {
                    const P2 p{x + 0.5, scene.Height - y - 0.5};
                    const double u = p.x / scene.Width;
                    const double v = p.y / scene.Height;
                    Rgba colour = scene.Ground ? scene.Ground(p) : Rgba{0, 0, 0, 0};
                    if (!near.empty()) {
                        colour = monsters::PaintPieces(near, p, colour, scene.Wobble * wobble.Tiled(u, v, 24, 2),
                                                       grain.Tiled(u, v, 40, 3));
                    }
                    if (scene.Framed) {
                        const double d = FrameDistance(scene, p);
                        colour = Mix(colour, monsters::Ink(), SmoothStep(-Border - 0.5, -Border + 0.5, d));
                        colour.a *= 1 - SmoothStep(-0.5, 0.5, d);
                    }
                    image.Set(x, y, colour);
                }
            }
        }
    }
}

// Bands of cells painted side by side on a few cores: each pixel is its own, so the picture does
// not depend on their order.
Image Paint(const Scene& scene) {
    Image image(scene.Width, scene.Height, {0, 0, 0, 0});
    const Noise wobble(scene.Seed ^ 0x5EED);
    const Noise grain(scene.Seed);
    const int bands = (scene.Height + Cell - 1) / Cell;
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int band = next++; band < bands; band = next++) {
            PaintRows(image, scene, band * Cell, Cell, wobble, grain);
        }
    };
    monsters::OnCores(work, 6);
    return image;
}

// ---- shapes and placing ----------------------------------------------------------------------------

Piece Lump(Sdf shape, Rgba colour, double rim = 3.5, double puff = 14, double gloss = 0.25) {
    return {std::move(shape), colour, rim, puff, gloss};
}
Piece Flat(Sdf shape, Rgba colour) { return {std::move(shape), colour, 0, 0, 0}; }

void Append(Figure& to, Figure more) {
    for (Piece& piece : more) {
        to.push_back(std::move(piece));
    }
}

// A figure drawn in its own frame moved to `at`, scaled, turned (degrees, counter-clockwise) and
// mirrored left to right. Outlines thin less than the clay, so small figures keep bold edges.
Figure Placed(Figure figure, P2 at, double scale, double degrees = 0, bool mirrored = false) {
    for (Piece& piece : figure) {
        Sdf shape = std::move(piece.Shape);
        if (mirrored) {
            shape = [s = std::move(shape)](P2 p) { return s({-p.x, p.y}); };
        }
        shape = monsters::Scaled(std::move(shape), {0, 0}, scale, scale);
        if (degrees != 0) {
            shape = monsters::Rotated(std::move(shape), {0, 0}, degrees);
        }
        piece.Shape = monsters::Moved(std::move(shape), at);
        piece.Puff *= scale;
        if (piece.Rim > 0) {
            piece.Rim = std::max(1.8, piece.Rim * std::sqrt(scale));
        }
    }
    return figure;
}

// A figure's clay turned by a hue look, as the game's shaders turn a red-based sheet.
Figure Tinted(Figure figure, const HsvLook& look) {
    for (Piece& piece : figure) {
        piece.Colour = HsvShift(piece.Colour, look.Hue, look.Saturation, look.Value);
    }
    return figure;
}

// A star of `points` points, the first pointing up.
Sdf Star(P2 centre, double outer, double inner, int points, double turnDegrees = 0, double round = 1) {
    std::vector<P2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = (90 + turnDegrees + 180.0 * i / points) * Pi / 180;
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + P2{Cos(a), Sin(a)} * r);
    }
    return monsters::Polygon(corners, round);
}

Rgba Sunny() { return FromBytes(255, 214, 70); }
Rgba Cream() { return FromBytes(255, 246, 222); }
Rgba Terracotta() { return FromBytes(214, 108, 64); }
Rgba PaleTerracotta() { return FromBytes(236, 146, 96); }

// A twinkle: a fat four-point star.
Piece Sparkle(P2 at, double size, Rgba colour = Sunny()) {
    return Lump(Star(at, size, size * 0.38, 4, 0, 1), colour, std::clamp(size * 0.16, 1.4, 2.6), size * 0.4, 0.4);
}

// Short bold strokes trailing away from `from` along `direction` (a unit vector), as speed lines.
void AddSpeedLines(Figure& f, P2 from, P2 direction, int count, double spread, double length) {
    const P2 side{-direction.y, direction.x};
    for (int i = 0; i < count; ++i) {
        const double offset = (i - (count - 1) / 2.0) * spread;
        const double lag = (i % 2) * length * 0.3;
        const P2 a = from + side * offset + direction * lag;
        const P2 b = a + direction * (length * (i % 2 == 0 ? 1 : 0.7));
        f.push_back(Flat(monsters::Capsule(a, b, 2.4), monsters::Ink()));
    }
}

// Clouds: white puffs, flat underneath like a cut-out.
Piece Cloud(P2 at, double size) {
    Sdf puffs = monsters::Circle(at + P2{0, size * 0.35}, size * 0.55);
    puffs = monsters::Union(std::move(puffs), monsters::Circle(at + P2{-size * 0.62, size * 0.1}, size * 0.42));
    puffs = monsters::Union(std::move(puffs), monsters::Circle(at + P2{size * 0.62, size * 0.12}, size * 0.38));
    Sdf flat = monsters::Intersect(std::move(puffs), [y = at.y - size * 0.22](P2 p) { return y - p.y; });
    return Lump(std::move(flat), FromBytes(252, 252, 255), 3, size * 0.35, 0);
}

// ---- ground ------------------------------------------------------------------------------------------

struct Sky {
    Rgba Top = FromBytes(92, 164, 232);
    Rgba Low = FromBytes(204, 236, 250);
    double Height = CardHeight;
};

Rgba SkyAt(const Sky& sky, P2 p) { return Mix(sky.Low, sky.Top, SmoothStep(0, sky.Height, p.y)); }

// A warm sun with a glow and a bold ring.
Rgba WithSun(Rgba colour, P2 p, P2 sun, double radius) {
    const double d = Dist(p, sun);
    colour = Mix(colour, FromBytes(255, 238, 160), 0.4 * (1 - SmoothStep(radius, radius * 2.4, d)));
    colour = Mix(colour, FromBytes(255, 212, 84), 1 - SmoothStep(radius - 0.5, radius + 0.5, d));
    return Mix(colour, monsters::Ink(), 1 - SmoothStep(1.2, 2.2, std::fabs(d - radius - 1)));
}

// The arctangent from + - * / and sqrt alone, as the kit's other functions are, so every machine
// gets the same bits: two halvings of the angle bring it under 0.42, where the series is quick.
double Atan(double x) {
    for (int i = 0; i < 2; ++i) {
        x = x / (1 + std::sqrt(1 + x * x));
    }
    double term = x;
    double sum = x;
    for (int k = 1; k < 16; ++k) {
        term *= -x * x;
        sum += term / (2 * k + 1);
    }
    return 4 * sum;
}

// The angle of (x, y) from +x, in (-pi, pi].
double Atan2(double y, double x) {
    if (x > 0) {
        return Atan(y / x);
    }
    if (x < 0) {
        return Atan(y / x) + (y >= 0 ? Pi : -Pi);
    }
    return y > 0 ? Pi / 2 : (y < 0 ? -Pi / 2 : 0);
}

// Rays fanning from `centre`, alternating two colours.
Rgba Rays(P2 p, P2 centre, int count, Rgba a, Rgba b, double turn = 0) {
    const double angle = Atan2(p.y - centre.y, p.x - centre.x) / (2 * Pi) * count + turn;
    const double part = angle - std::floor(angle);
    const double blend = SmoothStep(0.47, 0.53, part) - SmoothStep(0.97, 1.0, part) + (1 - SmoothStep(0.0, 0.03, part));
    return Mix(a, b, Clamp01(blend));
}

// The ground below a line through `crest(x)`: lit clay darkening with depth and a bold top edge.
Rgba Land(Rgba above, P2 p, double crest, Rgba dark, Rgba light, double mottle, double depthScale = 120) {
    const double depth = crest - p.y;
    if (depth < -1) {
        return above;
    }
    Rgba fill = Mix(light, dark, Clamp01(depth / depthScale + 0.25 * mottle));
    fill = Mix(monsters::Ink(), fill, SmoothStep(3.0, 4.0, depth));
    return Mix(above, fill, SmoothStep(-0.5, 0.5, depth));
}

struct HillGreens {
    Rgba Light;
    Rgba Dark;
};

// The ground's own green, turned by the hill's colour as its hue-shifted clay is.
HillGreens GreensOf(const HillLook& hill) {
    return {HsvShift(FromBytes(132, 206, 88), hill.Hue, hill.Saturation, hill.Value),
            HsvShift(FromBytes(70, 146, 54), hill.Hue, hill.Saturation, hill.Value)};
}

// ---- the cast ----------------------------------------------------------------------------------------

// The ball: terracotta clay with paler lumps pressed in, turned by `spin` degrees as it rolls.
Figure Ball(P2 at, double radius, double spin = 0) {
    Figure f;
    f.push_back(Lump(monsters::Circle(at, radius), Terracotta(), std::max(3.0, radius * 0.1), radius * 0.7, 0.35));
    const Sdf inside = monsters::Circle(at, radius - std::max(3.0, radius * 0.1) - 1);
    const double marks[][3] = {{-0.35, 0.3, 0.22}, {0.4, 0.05, 0.17}, {-0.05, -0.45, 0.19}};
    for (const auto& m : marks) {
        const double a = spin * Pi / 180;
        const P2 offset{m[0] * Cos(a) - m[1] * Sin(a), m[0] * Sin(a) + m[1] * Cos(a)};
        Sdf spot = monsters::Intersect(monsters::Ellipse(at + offset * radius, m[2] * radius, m[2] * radius * 0.8), inside);
        f.push_back(Lump(std::move(spot), PaleTerracotta(), 0, radius * 0.12, 0.1));
    }
    return f;
}

// A little monster from the run's sheets, in one of the first hill's monster colours.
Figure Monster(int kind, int frame, const HsvLook& colour) {
    Figure figure;
    switch (kind % 4) {
    case 0: figure = monsters::RoundBlob(frame); break;
    case 1: figure = monsters::Horned(frame); break;
    case 2: figure = monsters::PearWithEars(frame); break;
    default: figure = monsters::Spiky(frame); break;
    }
    return Tinted(std::move(figure), colour);
}

// A monster the ball has rolled over: pressed flat in a splash of its own clay, seeing stars.
Figure Squashed(int kind, const HsvLook& colour, P2 at, double scale, double degrees, Rng& rng) {
    Figure f;
    const Rgba splash = HsvShift(monsters::Red(-0.15), colour.Hue, colour.Saturation, colour.Value);
    Sdf splat = monsters::Ellipse({0, 5}, 66, 13);
    for (const SplatDrop& drop : ThrowSplatDrops(rng, 7, 0.85, 1.25, 0.08, 0.14)) {
        splat = monsters::Union(std::move(splat), monsters::Circle({drop.X * 66, 6 + std::fabs(drop.Y) * 34}, drop.R * 66));
    }
    f.push_back(Lump(std::move(splat), splash, 3, 5, 0.35));
    // Flatter than any frame of play.
    for (Piece& piece : monsters::Recoil(Monster(kind, 0, colour), 0)) {
        piece.Shape = monsters::Scaled(std::move(piece.Shape), {0, 0}, 1.15, 0.78);
        piece.Puff *= 0.8;
        f.push_back(std::move(piece));
    }
    f.push_back(Sparkle({-30, 96}, 22));
    f.push_back(Sparkle({30, 108}, 17, Cream()));
    return Placed(std::move(f), at, scale, degrees);
}

Figure Quib(QuibFace face, P2 at, double scale, double degrees = 0) {
    return Placed(QuibFigure(face), at, scale, degrees);
}

// ---- the map -------------------------------------------------------------------------------------------

// The clay island on its turntable with a little hill per station, each in its hill's greens;
// `top` the middle of its grassy top.
Figure Island(P2 top, double rx, double ry, const std::vector<HillLook>& hills, double hillScale) {
    Figure f;
    const double depth = ry * 1.3;
    // The turntable under it.
    f.push_back(Lump(monsters::Ellipse(top - P2{0, depth + 8}, rx * 1.04, ry * 0.9), FromBytes(120, 92, 150), 4, 10, 0.2));
    const Sdf side = monsters::Union(monsters::Ellipse(top - P2{0, depth}, rx * 0.96, ry * 0.9),
                                     monsters::Box(top - P2{0, depth / 2}, rx * 0.97, depth / 2, 0));
    f.push_back(Lump(side, FromBytes(196, 128, 80), 4, 10, 0.1));
    const Rgba strata[] = {FromBytes(226, 182, 112), FromBytes(160, 96, 66), FromBytes(214, 150, 88)};
    for (int i = 0; i < 3; ++i) {
        const double y = top.y - depth * (0.3 + 0.25 * i);
        const Sdf band = monsters::Intersect(monsters::Ellipse({top.x, y}, rx * 1.2, ry * 0.35 + 4),
                                             [side](P2 p) { return side(p) + 4; });
        const Sdf belowTop = [top, rx, ry](P2 p) {
            const double dx = (p.x - top.x) / rx;
            return (top.y - ry * std::sqrt(std::max(0.0, 1 - dx * dx)) - 2) - p.y;
        };
        f.push_back(Flat(monsters::Intersect(band, belowTop), strata[i]));
    }
    f.push_back(Lump(monsters::Ellipse(top, rx, ry), FromBytes(104, 180, 70), 4, ry * 0.5, 0.15));
    // The stations round the island, the far ones first.
    const P2 spots[] = {{-0.62, 0.15}, {0.6, 0.22}, {-0.05, 0.45}, {-0.32, -0.42}, {0.34, -0.38}};
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(hills.size()) && i < 5; ++i) {
        order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return spots[a].y > spots[b].y; });
    for (const int i : order) {
        const HillGreens greens = GreensOf(hills[static_cast<std::size_t>(i)]);
        const P2 foot = top + P2{spots[i].x * rx, spots[i].y * ry};
        const double h = (46 + 6 * i) * hillScale;
        const double w = (36 + 3 * i) * hillScale;
        f.push_back(Lump(monsters::Ellipse(foot, w * 1.1, w * 0.28), FromBytes(150, 96, 62), 2.5, 4, 0.1));
        // A rounded heap, as the stations' hills of rolled clay are.
        Sdf hill = monsters::Blend(monsters::Ellipse(foot + P2{w * 0.08, h * 0.5}, w * 0.72, h * 0.52),
                                   monsters::Ellipse(foot, w, w * 0.28), 10 * hillScale);
        f.push_back(Lump(std::move(hill), greens.Light, 3, 12 * hillScale, 0.2));
        // A groove winding down its face.
        f.push_back(Flat(monsters::Stroke({foot + P2{w * 0.1, h * 0.8}, foot + P2{-w * 0.3, h * 0.45}, foot + P2{w * 0.3, h * 0.2}},
                                          2 * hillScale),
                         FromBytes(150, 96, 62)));
    }
    // A few trees on the grass.
    const P2 trees[] = {{-0.82, -0.05}, {0.85, 0.0}, {0.08, -0.7}};
    for (const P2& t : trees) {
        const P2 foot = top + P2{t.x * rx, t.y * ry};
        f.push_back(Lump(monsters::Capsule(foot, foot + P2{0, 14 * hillScale}, 3 * hillScale), FromBytes(128, 84, 52), 2.2, 2, 0));
        f.push_back(Lump(monsters::Circle(foot + P2{0, 22 * hillScale}, 11 * hillScale), FromBytes(70, 150, 60), 2.5, 8, 0.2));
    }
    return f;
}

// ---- the cards -------------------------------------------------------------------------------------------

// 1: the machine comes down out of the sky over the world map.
Image ArrivesCard(const std::vector<HillLook>& hills) {
    Scene scene;
    scene.Seed = 0x5701;
    const Sky sky{FromBytes(104, 170, 236), FromBytes(255, 222, 196)};
    scene.Ground = [sky](P2 p) { return WithSun(SkyAt(sky, p), p, {80, 226}, 26); };
    Figure& f = scene.Clay;
    f.push_back(Cloud({190, 236}, 34));
    f.push_back(Cloud({470, 150}, 26));
    Append(f, Island({236, 92}, 190, 44, hills, 1.0));
    // Puffs of air it rides down on, and lines showing the way it came.
    const P2 quib{382, 128};
    for (const double dx : {-30.0, 0.0, 30.0}) {
        f.push_back(Cloud(quib + P2{dx, -8 - std::fabs(dx) * 0.3}, 20));
    }
    AddSpeedLines(f, quib + P2{48, 104}, {0.55, 0.83}, 3, 16, 26);
    Append(f, Quib(QuibFace::LookDown, quib, 0.54, -8));
    f.push_back(Sparkle({330, 250}, 9));
    f.push_back(Sparkle({468, 238}, 7, Cream()));
    return Paint(scene);
}

// 2: it kneads a lump of clay into the ball.
Image KneadsCard() {
    Scene scene;
    scene.Seed = 0x5702;
    const Sky sky{FromBytes(120, 186, 240), FromBytes(226, 242, 250)};
    const Noise mottle(0x57021);
    scene.Ground = [sky, mottle](P2 p) {
        const Rgba colour = SkyAt(sky, p);
        const double grain = mottle.Tiled(p.x / CardWidth, p.y / CardHeight, 16, 3);
        return Land(colour, p, 70 + 6 * Sin(2 * Pi * p.x / 512), FromBytes(70, 146, 54), FromBytes(132, 206, 88), grain, 90);
    };
    Figure& f = scene.Clay;
    f.push_back(Cloud({110, 238}, 30));
    f.push_back(Cloud({420, 250}, 24));
    // A heap of raw clay beside it, the lumps it takes from.
    const Rgba heap[] = {FromBytes(226, 90, 70), FromBytes(90, 150, 220), FromBytes(250, 196, 60), FromBytes(150, 110, 200)};
    const P2 lumps[] = {{380, 74}, {420, 70}, {400, 98}, {446, 86}};
    for (int i = 0; i < 4; ++i) {
        f.push_back(Lump(monsters::Blend(monsters::Ellipse(lumps[i], 22, 16), monsters::Circle(lumps[i] + P2{8, 8}, 10), 6), heap[i],
                         3, 10, 0.3));
    }
    const P2 quib{190, 30};
    Append(f, Quib(QuibFace::Kneading, quib, 0.92));
    // The lump between its hands, half way to round, with its hands pressing in on both sides.
    const P2 lump = quib + P2{0, 56};
    f.push_back(Lump(monsters::Blend(monsters::Ellipse(lump, 46, 34), monsters::Circle(lump + P2{-20, 22}, 18), 10), Terracotta(), 4,
                     26, 0.35));
    f.push_back(Lump(monsters::Intersect(monsters::Ellipse(lump + P2{10, 6}, 14, 10), monsters::Ellipse(lump, 42, 30)), PaleTerracotta(),
                     0, 5, 0.1));
    for (const double side : {-1.0, 1.0}) {
        const P2 hand = lump + P2{side * 50, 4};
        f.push_back(Lump(monsters::Rotated(monsters::Ellipse(hand, 17, 24), hand, side * 18), FromBytes(240, 140, 50), 4, 14, 0.3));
        // Little arcs where it squeezes.
        f.push_back(Flat(monsters::Stroke(monsters::Arc(hand, 32, 32, side < 0 ? 130 : 10, side < 0 ? 170 : 50, 6), 2.4), monsters::Ink()));
    }
    f.push_back(Sparkle(lump + P2{70, 52}, 10));
    f.push_back(Sparkle(lump + P2{-78, 40}, 8, Cream()));
    // The ball it will be, shining on the grass.
    Append(f, Ball({318, 62}, 26, 30));
    f.push_back(Sparkle({344, 96}, 8));
    return Paint(scene);
}

// The first hill's slope, falling from the top left: its surface is Top - Fall * x.
struct Slope {
    double Top = 236;
    double Fall = 0.36;

    double At(double x) const { return Top - Fall * x; }
    double Degrees() const { return -Atan(Fall) * 180 / Pi; }
};

Scene SlopeScene(std::uint64_t seed, const HillLook& hill, Sky sky, Slope slope) {
    Scene scene;
    scene.Seed = seed;
    const HillGreens greens = GreensOf(hill);
    const Noise mottle(seed ^ 0x3377);
    scene.Ground = [sky, greens, mottle, slope](P2 p) {
        Rgba colour = WithSun(SkyAt(sky, p), p, {440, 240}, 22);
        // Far blue hills beyond it.
        colour = Land(colour, p, 120 + 14 * Sin(2 * Pi * (p.x / 512 + 0.2)) + 8 * Sin(2 * Pi * p.x / 180), FromBytes(110, 150, 170),
                      FromBytes(160, 196, 206), 0, 160);
        const double grain = mottle.Tiled(p.x / CardWidth, p.y / CardHeight, 16, 3);
        return Land(colour, p, slope.At(p.x), greens.Dark, greens.Light, grain, 140);
    };
    return scene;
}

// The groove the ball presses into the slope behind it.
void AddGroove(Figure& f, const Slope& slope, double fromX, double toX) {
    std::vector<P2> groove;
    for (int i = 0; i <= 10; ++i) {
        const double x = Lerp(fromX, toX, i / 10.0);
        groove.push_back({x, slope.At(x) - 10 + 3 * Sin(i * 0.9)});
    }
    f.push_back(Flat(monsters::Stroke(groove, 7), FromBytes(150, 96, 62)));
}

HsvLook RascalColour(const HillLook& hill, std::size_t i) {
    return i < hill.RascalColours.size() ? hill.RascalColours[i] : HsvLook{120.0 * static_cast<double>(i), 1, 1};
}

// 3: the ball rolls down the first hill, squashing small monsters.
Image RollsCard(const HillLook& hill) {
    const Slope slope;
    Scene scene = SlopeScene(0x5703, hill, {}, slope);
    Figure& f = scene.Clay;
    Rng rng(0x57031);
    f.push_back(Cloud({120, 262}, 26));
    f.push_back(Cloud({330, 250}, 20));
    AddGroove(f, slope, 20, 268);
    Append(f, Squashed(0, RascalColour(hill, 0), {70, slope.At(70) - 4}, 0.55, slope.Degrees(), rng));
    Append(f, Squashed(1, RascalColour(hill, 1), {176, slope.At(176) - 4}, 0.55, slope.Degrees(), rng));
    // The ones still ahead of it, startled.
    Append(f, Placed(Monster(2, 2, RascalColour(hill, 2)), {392, slope.At(392) - 4}, 0.5, slope.Degrees() * 0.5));
    Append(f, Placed(Monster(3, 5, RascalColour(hill, 0)), {466, slope.At(466) - 4}, 0.42, slope.Degrees() * 0.5, true));
    const P2 ball{290, slope.At(290) + 30};
    AddSpeedLines(f, ball + P2{-44, 10}, {-0.93, 0.34}, 3, 14, 36);
    Append(f, Ball(ball, 32, 40));
    return Paint(scene);
}

// The avalanche: a roller of packed clay rubble as the run's is, a wall of dust puffs billowing
// above and behind it, and chunks thrown ahead; `foot` where its front meets the ground.
Figure Avalanche(P2 foot, double radius, Rng& rng) {
    Figure f;
    const P2 centre = foot + P2{-radius * 0.55, radius * 0.82};
    for (int i = 0; i < 9; ++i) {
        const double a = (70 + 22.0 * i) * Pi / 180;
        const P2 at = centre + P2{Cos(a) * radius * 1.05, Sin(a) * radius * 0.9} + P2{-14.0 * (i % 3), rng.Range(-6, 6)};
        f.push_back(Cloud(at, rng.Range(26, 36)));
        f.back().Colour = Mix(FromBytes(240, 232, 218), FromBytes(210, 196, 180), rng.Uniform());
    }
    const Sdf roller = monsters::Circle(centre, radius);
    f.push_back(Lump(roller, FromBytes(110, 78, 64), 4.5, 30, 0.1));
    // Lumps packed into it, each its own shade, dark creases showing between them.
    for (int ring = 0; ring < 3; ++ring) {
        const int count = ring == 0 ? 1 : 6 * ring;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * Pi * (i + 0.5 * ring) / count + rng.Range(-0.15, 0.15);
            const double r = ring * radius * 0.38;
            const P2 at = centre + P2{Cos(a) * r, Sin(a) * r};
            const Rgba shade = Mix(FromBytes(150, 108, 84), FromBytes(214, 168, 126), rng.Uniform());
            const double size = radius * (ring == 2 ? 0.24 : 0.27) + rng.Range(-3, 3);
            f.push_back(Lump(monsters::Intersect(monsters::Circle(at, size), [roller](P2 p) { return roller(p) + 4; }), shade, 2.5,
                             size * 0.6, 0.2));
        }
    }
    // Chunks thrown clear ahead of it.
    for (int i = 0; i < 4; ++i) {
        const P2 at = foot + P2{8 + 12.0 * i + rng.Range(0, 8), radius * (0.5 + 0.4 * (i % 3)) + rng.Range(0, 8)};
        f.push_back(Lump(monsters::Circle(at, rng.Range(5, 9)), FromBytes(170, 126, 98), 2.4, 4, 0.2));
    }
    return f;
}

// Zigzags of a rumble along the ground.
void AddRumble(Figure& f, P2 at, double size, double degrees) {
    for (int row = 0; row < 2; ++row) {
        std::vector<P2> zig;
        for (int i = 0; i <= 4; ++i) {
            zig.push_back(at + P2{size * i * 0.5, row * size * 0.6 + (i % 2 == 0 ? 0 : size * 0.3)});
        }
        f.push_back(Flat(monsters::Rotated(monsters::Stroke(zig, 2.4), at, degrees), monsters::Ink()));
    }
}

// 4: the avalanche rumbles down behind the ball.
Image AvalancheCard(const HillLook& hill) {
    const Slope slope{176, 0.26};
    Scene scene = SlopeScene(0x5704, hill, {FromBytes(132, 170, 218), FromBytes(226, 232, 240)}, slope);
    Figure& f = scene.Clay;
    Rng rng(0x57041);
    f.push_back(Cloud({330, 262}, 22));
    AddGroove(f, slope, 180, 392);
    const double front = 190;
    Append(f, Avalanche({front, slope.At(front) - 6}, 72, rng));
    AddRumble(f, {front + 18, slope.At(front + 18) - 34}, 24, slope.Degrees());
    AddRumble(f, {front - 150, slope.At(front - 150) - 30}, 24, slope.Degrees());
    // A monster running for it between the two.
    Append(f, Placed(Monster(0, 3, RascalColour(hill, 1)), {300, slope.At(300) - 4}, 0.42, slope.Degrees() * 0.5, true));
    f.push_back(Flat(monsters::Capsule({270, slope.At(270) + 30}, {254, slope.At(254) + 34}, 2.4), monsters::Ink()));
    f.push_back(Flat(monsters::Capsule({272, slope.At(272) + 16}, {258, slope.At(258) + 20}, 2.4), monsters::Ink()));
    const P2 ball{420, slope.At(420) + 28};
    AddSpeedLines(f, ball + P2{-40, 8}, {-0.96, 0.25}, 3, 13, 30);
    Append(f, Ball(ball, 28, 80));
    return Paint(scene);
}

// 5: at the bottom the ball strikes the boss and flies off.
Image StrikeCard(const HillLook& hill) {
    Scene scene;
    scene.Seed = 0x5705;
    const HillGreens greens = GreensOf(hill);
    const Noise mottle(0x57051);
    const Sky sky{FromBytes(96, 166, 236), FromBytes(214, 238, 250)};
    scene.Ground = [sky, greens, mottle](P2 p) {
        Rgba colour = Rays(p, {300, 130}, 18, SkyAt(sky, p), Mix(SkyAt(sky, p), FromBytes(255, 250, 220), 0.35));
        const double grain = mottle.Tiled(p.x / CardWidth, p.y / CardHeight, 16, 3);
        // The slope's last stretch comes down into the flat at the bottom.
        const double crest = std::max(62.0, 200 - 0.9 * p.x) + 4 * Sin(2 * Pi * p.x / 140);
        return Land(colour, p, crest, greens.Dark, greens.Light, grain, 100);
    };
    Figure& f = scene.Clay;
    // The burst where the ball struck.
    const P2 strike{228, 120};
    f.push_back(Lump(Star(strike, 52, 28, 9, 8, 2), FromBytes(255, 170, 50), 4, 10, 0.3));
    f.push_back(Lump(Star(strike, 30, 16, 9, 28, 2), Sunny(), 0, 8, 0.4));
    Append(f, Placed(BossFigure(0, BossPose::Struck), {306, 54}, 0.66, -14));
    // Stars circling the boss's head.
    for (int i = 0; i < 3; ++i) {
        f.push_back(Sparkle({262 + 36.0 * i, 212 + (i % 2) * 10.0}, 9));
    }
    // The ball's flight: a dashed arc up and away to the right.
    const P2 ball{428, 226};
    const P2 bend{300, 262};
    const auto along = [&](double t) { return strike * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + ball * (t * t); };
    for (int i = 1; i < 7; ++i) {
        const double t = i / 8.0;
        f.push_back(Lump(monsters::Capsule(along(t), along(t + 0.055), 4), Cream(), 2, 2, 0));
    }
    AddSpeedLines(f, ball + P2{-30, -24}, {-0.78, -0.62}, 3, 13, 26);
    Append(f, Ball(ball, 32, 120));
    return Paint(scene);
}

// 6: the machine catches the clay and grins.
Image CatchesCard() {
    Scene scene;
    scene.Seed = 0x5706;
    const Sky sky{FromBytes(104, 176, 240), FromBytes(236, 246, 252)};
    const Noise mottle(0x57061);
    scene.Ground = [sky, mottle](P2 p) {
        Rgba colour = Rays(p, {256, 90}, 16, SkyAt(sky, p), Mix(SkyAt(sky, p), FromBytes(255, 244, 200), 0.45), 0.25);
        const double grain = mottle.Tiled(p.x / CardWidth, p.y / CardHeight, 16, 3);
        return Land(colour, p, 46 + 4 * Sin(2 * Pi * p.x / 256), FromBytes(70, 146, 54), FromBytes(132, 206, 88), grain, 60);
    };
    Figure& f = scene.Clay;
    const P2 quib{256, 14};
    Append(f, Quib(QuibFace::Grin, quib, 0.96));
    // Its hands up, holding the clay it caught.
    const P2 catchAt = quib + P2{0, 226};
    for (const double side : {-1.0, 1.0}) {
        const P2 hand = quib + P2{side * 104, 150};
        f.push_back(Lump(monsters::Capsule(quib + P2{side * 76, 110}, hand, 15), FromBytes(240, 140, 50), 4, 12, 0.3));
        f.push_back(Lump(monsters::Circle(hand, 18), FromBytes(240, 140, 50), 4, 12, 0.3));
    }
    // Clay of many colours raining in from the top left, the last lumps landing in its hands.
    const Rgba colours[] = {FromBytes(226, 72, 58), FromBytes(70, 152, 222), FromBytes(248, 204, 62), FromBytes(112, 192, 78),
                            FromBytes(164, 104, 204), Terracotta()};
    const P2 drops[] = {{82, 250}, {140, 212}, {60, 176}, {400, 250}, {446, 196}, {168, 262}};
    for (int i = 0; i < 6; ++i) {
        const P2 at = drops[i];
        const P2 toward = catchAt - at;
        const double length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        AddSpeedLines(f, at - toward * (16 / length), toward * (-1 / length), 2, 9, 18);
        f.push_back(Lump(monsters::Blend(monsters::Circle(at, 14), monsters::Circle(at + P2{7, 7}, 8), 5), colours[i], 3, 10, 0.35));
    }
    // The double handful it holds up.
    f.push_back(Lump(monsters::Blend(monsters::Ellipse(quib + P2{-104, 172}, 22, 16), monsters::Circle(quib + P2{-96, 186}, 12), 5),
                     colours[1], 3, 10, 0.35));
    f.push_back(Lump(monsters::Blend(monsters::Ellipse(quib + P2{104, 172}, 22, 16), monsters::Circle(quib + P2{110, 186}, 12), 5),
                     colours[0], 3, 10, 0.35));
    for (const P2& at : {P2{60, 90}, P2{452, 96}, P2{200, 268}, P2{330, 266}}) {
        f.push_back(Sparkle(at, 10));
    }
    return Paint(scene);
}

// The title card: the machine and the ball under a fan of sun rays, small monsters peeking in.
Image TitleCard(const HillLook& hill) {
    Scene scene;
    scene.Height = TitleHeight;
    scene.Seed = 0x5710;
    const Noise mottle(0x57101);
    const HillGreens greens = GreensOf(hill);
    scene.Ground = [mottle, greens](P2 p) {
        Rgba colour = Rays(p, {256, 60}, 20, FromBytes(255, 196, 84), FromBytes(255, 226, 132));
        colour = Mix(colour, FromBytes(255, 244, 200), 0.5 * (1 - SmoothStep(40, 150, Dist(p, {256, 80}))));
        const double grain = mottle.Tiled(p.x / CardWidth, p.y / TitleHeight, 16, 3);
        return Land(colour, p, 44 + 10 * Sin(2 * Pi * (p.x / 512 + 0.25)), greens.Dark, greens.Light, grain, 60);
    };
    Figure& f = scene.Clay;
    const std::vector<HsvLook>& looks = hill.RascalColours;
    const auto colour = [&](std::size_t i) { return i < looks.size() ? looks[i] : HsvLook{120.0 * static_cast<double>(i), 1, 1}; };
    Append(f, Placed(Monster(0, 1, colour(1)), {62, 30}, 0.62));
    Append(f, Placed(Monster(1, 3, colour(2)), {452, 30}, 0.62, 0, true));
    Append(f, Quib(QuibFace::Happy, {286, 24}, 0.86));
    Append(f, Ball({160, 66}, 44, 20));
    for (const P2& at : {P2{112, 170}, P2{420, 178}, P2{200, 222}, P2{360, 230}}) {
        f.push_back(Sparkle(at, 11, Cream()));
    }
    return Paint(scene);
}

// Completion 1: all five bosses beaten, dizzy in a row with the ball bouncing over them.
Image BossesBeatenCard() {
    Scene scene;
    scene.Seed = 0x5721;
    const Noise mottle(0x57211);
    const Sky sky{FromBytes(84, 150, 226), FromBytes(200, 232, 250)};
    scene.Ground = [sky, mottle](P2 p) {
        Rgba colour = Rays(p, {256, 250}, 22, SkyAt(sky, p), Mix(SkyAt(sky, p), FromBytes(255, 250, 220), 0.3));
        const double grain = mottle.Tiled(p.x / CardWidth, p.y / CardHeight, 16, 3);
        return Land(colour, p, 54 + 5 * Sin(2 * Pi * p.x / 200), FromBytes(70, 146, 54), FromBytes(132, 206, 88), grain, 60);
    };
    Figure& f = scene.Clay;
    for (int boss = 0; boss < 5; ++boss) {
        const double x = 56 + 100.0 * boss;
        const double tilt = (boss % 2 == 0 ? 1 : -1) * 9.0;
        Append(f, Placed(BossFigure(boss, BossPose::Struck), {x, 46}, 0.48, tilt));
        // Dizzy: a ring of stars spinning over its head.
        const P2 ring{x - tilt * 1.4, 134};
        f.push_back(Flat(monsters::Subtract(monsters::Ellipse(ring, 30, 8), monsters::Ellipse(ring, 27, 5.5)), monsters::Ink()));
        for (int i = 0; i < 3; ++i) {
            const double a = (boss * 50 + 120.0 * i) * Pi / 180;
            f.push_back(Sparkle(ring + P2{28 * Cos(a), 7 * Sin(a)}, 8));
        }
    }
    const P2 ball{256, 230};
    Append(f, Ball(ball, 30, 10));
    for (const P2& at : {P2{206, 250}, P2{306, 252}, P2{222, 196}, P2{292, 198}}) {
        f.push_back(Sparkle(at, 8, Cream()));
    }
    return Paint(scene);
}

// Completion 2: the ball and the machine on the top of the map, cheering.
Image TopOfTheMapCard(const std::vector<HillLook>& hills) {
    Scene scene;
    scene.Seed = 0x5722;
    scene.Ground = [](P2 p) {
        return Rays(p, {256, 150}, 24, FromBytes(120, 190, 246), FromBytes(170, 214, 250), 0.1);
    };
    Figure& f = scene.Clay;
    Append(f, Island({256, 64}, 220, 40, hills, 0.9));
    // The tallest hill in the middle, the two of them on its top.
    const P2 peak{256, 160};
    f.push_back(Lump(monsters::Blend(monsters::Ellipse({256, 102}, 104, 58), monsters::Ellipse({256, 70}, 116, 22), 12),
                     FromBytes(132, 206, 88), 4, 26, 0.2));
    f.push_back(Flat(monsters::Stroke({{250, 152}, {222, 124}, {284, 100}, {244, 74}}, 4), FromBytes(150, 96, 62)));
    // A flag on the peak, and the two of them beside it.
    f.push_back(Lump(monsters::Capsule(peak + P2{-6, -4}, peak + P2{-6, 96}, 3), FromBytes(128, 84, 52), 2.2, 2, 0));
    f.push_back(Lump(monsters::Triangle(peak + P2{-4, 94}, peak + P2{-4, 64}, peak + P2{40, 80}, 2), FromBytes(226, 72, 58), 3, 8, 0.3));
    Append(f, Quib(QuibFace::Happy, peak + P2{40, -8}, 0.5));
    Append(f, Ball(peak + P2{-44, 18}, 25, 0));
    // Confetti in the air.
    Rng rng(0x57221);
    const Rgba colours[] = {FromBytes(226, 72, 58), FromBytes(70, 152, 222), FromBytes(248, 204, 62), FromBytes(112, 192, 78),
                            FromBytes(164, 104, 204), FromBytes(232, 94, 120)};
    for (int i = 0; i < 22; ++i) {
        const P2 at{rng.Range(20, 492), rng.Range(150, 272)};
        if (Dist(at, peak + P2{10, 60}) < 80) {
            continue;
        }
        f.push_back(Lump(monsters::Rotated(monsters::Box(at, 6, 3.5, 1), at, rng.Range(0, 180)), colours[i % 6], 2.2, 2, 0.3));
    }
    return Paint(scene);
}

// A scrap of confetti, white so the particles' colours tint it.
Image Confetti() {
    Scene scene;
    scene.Width = 16;
    scene.Height = 16;
    scene.Seed = 0x5730;
    scene.Framed = false;
    scene.Wobble = 0.2;
    scene.Clay.push_back(
        Lump(monsters::Rotated(monsters::Box({8, 8}, 6, 4, 1.5), {8, 8}, 20), FromBytes(255, 255, 255), 1.4, 3, 0.3));
    return Paint(scene);
}

// A card's material: its picture as it is, blended at its soft edges, `_Color` for fades.
Json CardMaterial(const std::string& texture) {
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(texture)).Set("_Color", Json::Numbers({1, 1, 1, 1}));
    return MaterialFile("Unlit/Transparent", std::move(properties));
}

} // namespace

void StoryArt(Output& out, const std::vector<HillLook>& hills) {
    const HillLook first = hills.empty() ? HillLook{} : hills.front();
    const auto card = [&](const std::string& name, const Image& image) {
        out.Texture(Cards + name, image, TextureWrap::Clamp, TextureFilter::Bilinear);
        out.Material(Materials + name, CardMaterial(Cards + name));
    };
    card("StoryCard01", ArrivesCard(hills));
    card("StoryCard02", KneadsCard());
    card("StoryCard03", RollsCard(first));
    card("StoryCard04", AvalancheCard(first));
    card("StoryCard05", StrikeCard(first));
    card("StoryCard06", CatchesCard());
    card("TitleCard", TitleCard(first));
    card("CompleteCard01", BossesBeatenCard());
    card("CompleteCard02", TopOfTheMapCard(hills));

    // Quads for the stage, facing +z and centred on their origin, in the pictures' shapes.
    out.Mesh(Meshes + "Card", worldmap::Card(1.6, -0.45, 0.9, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "TitleCard", worldmap::Card(1.6, -0.4, 0.8, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "Backdrop", worldmap::Card(1, -0.5, 1, {0, 0}, {1, 1}, false).ToJson());
    out.Mesh(Meshes + "Confetti", worldmap::Card(0.05, -0.025, 0.05, {0, 0}, {1, 1}, false).ToJson());

    out.Texture(Particles + "Confetti", Confetti(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json confetti = Json::Object();
    confetti.Set("_MainTex", AssetRef(Particles + "Confetti")).Set("_TintColor", Json::Numbers({1, 1, 1, 1}));
    out.Material(Materials + "Confetti", MaterialFile("Particles/Alpha", std::move(confetti)));

    // The stage behind the cards: one plain colour the story turns from dusk to day. The textured
    // shader without a texture draws white, so `_Color` alone shows.
    Json backdrop = Json::Object();
    backdrop.Set("_Color", Json::Numbers({0.27, 0.22, 0.42, 1}));
    out.Material(Materials + "StoryBackdrop", MaterialFile("Unlit/Texture", std::move(backdrop)));
}

} // namespace artgen
