// The start-up pictures: the makers' card and the title card, in the game's clay look, and the
// plain backing they fade over. The pictures are 16:9; the splash fits them by height and keeps
// their aspect, so a 4:3 screen crops their sides: everything that matters stays in the middle
// 4:3 (x 120 to 840 of 960).
#include "MonsterArtKit.h"

#include "Maths.h"
#include "Noise.h"
#include "Recipes.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

using monsters::Blend;
using monsters::Capsule;
using monsters::Circle;
using monsters::Figure;
using monsters::P2;
using monsters::Piece;
using monsters::Sdf;

constexpr int PictureWidth = 960;
constexpr int PictureHeight = 540;

// Lines of a capital, in units of its height from its baseline's left end.
struct Glyph {
    char Letter = ' ';
    double Width = 0;
    std::vector<std::vector<P2>> Lines;
};

std::vector<P2> Joined(std::vector<P2> a, const std::vector<P2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Glyph>& Glyphs() {
    using monsters::Arc;
    static const std::vector<Glyph> glyphs{
        {'A', 0.62, {{{0, 0}, {0.31, 1}, {0.62, 0}}, {{0.13, 0.36}, {0.49, 0.36}}}},
        {'B', 0.5, {Joined(Joined({{0, 0.5}, {0, 1}, {0.22, 1}}, Arc({0.22, 0.76}, 0.24, 0.24, 90, -90, 8)),
                           Joined({{0.24, 0.52}}, Arc({0.24, 0.26}, 0.26, 0.26, 90, -90, 8))),
                    {{0.24, 0}, {0, 0}, {0, 0.52}, {0.24, 0.52}}}},
        {'D', 0.55, {Joined({{0, 0}, {0, 1}, {0.12, 1}}, Joined(Arc({0.12, 0.5}, 0.43, 0.5, 90, -90, 14), {{0, 0}}))}},
        {'E', 0.45, {{{0.45, 1}, {0, 1}, {0, 0}, {0.45, 0}}, {{0, 0.52}, {0.36, 0.52}}}},
        {'H', 0.55, {{{0, 0}, {0, 1}}, {{0.55, 0}, {0.55, 1}}, {{0, 0.5}, {0.55, 0.5}}}},
        {'L', 0.42, {{{0, 1}, {0, 0}, {0.42, 0}}}},
        {'M', 0.72, {{{0, 0}, {0, 1}, {0.36, 0.42}, {0.72, 1}, {0.72, 0}}}},
        {'N', 0.58, {{{0, 0}, {0, 1}, {0.58, 0}, {0.58, 1}}}},
        {'O', 0.62, {Arc({0.31, 0.5}, 0.31, 0.5, 0, 360, 24)}},
        {'Q', 0.66, {Arc({0.31, 0.5}, 0.31, 0.5, 0, 360, 24), {{0.38, 0.24}, {0.66, -0.08}}}},
        {'S', 0.5, {Joined(Arc({0.25, 0.75}, 0.25, 0.25, 20, 270, 10), Arc({0.25, 0.25}, 0.25, 0.25, 90, -160, 10))}},
        {'U', 0.55, {Joined(Joined({{0, 1}}, Arc({0.275, 0.3}, 0.275, 0.3, 180, 360, 10)), {{0.55, 1}})}},
        {'Y', 0.6, {{{0, 1}, {0.3, 0.48}, {0.6, 1}}, {{0.3, 0.48}, {0.3, 0}}}},
    };
    return glyphs;
}

const Glyph& GlyphOf(char letter) {
    for (const Glyph& glyph : Glyphs()) {
        if (glyph.Letter == letter) {
            return glyph;
        }
    }
    throw std::runtime_error(std::string("the splash letters have no '") + letter + "'");
}

// A shape that is cheap to pass by: away from its box the box's distance stands in, which is
// never more than the shape's own.
Sdf Bounded(Sdf shape, P2 low, P2 high) {
    return [shape = std::move(shape), low, high](P2 p) {
        const double dx = std::max({low.x - p.x, 0.0, p.x - high.x});
        const double dy = std::max({low.y - p.y, 0.0, p.y - high.y});
        const double outside = std::sqrt(dx * dx + dy * dy);
        return outside > 12 ? outside : shape(p);
    };
}

Sdf BoundedStroke(const std::vector<P2>& points, double radius) {
    P2 low = points.front();
    P2 high = points.front();
    for (const P2& point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return Bounded(monsters::Stroke(points, radius), low - P2{radius, radius}, high + P2{radius, radius});
}

struct Lettering {
    double Height = 100;    // of a capital, in pixels
    double Thickness = 10;  // half the width of a rolled line
    double Gap = 0;         // between neighbouring letters' edges; below 0 they press together
    double Tilt = 0;        // degrees, alternating from letter to letter
    double Bounce = 0;      // pixels up and down, alternating
};

// One shape per letter of `text`, centred on `centre` (the middle of its baseline).
std::vector<Sdf> Letters(const std::string& text, P2 centre, const Lettering& look) {
    const double space = 0.4 * look.Height;
    const auto advance = [&](char letter) {
        return letter == ' ' ? space : GlyphOf(letter).Width * look.Height + 2 * look.Thickness + look.Gap;
    };
    double width = -look.Gap;
    for (const char letter : text) {
        width += advance(letter);
    }
    double left = centre.x - width / 2;
    std::vector<Sdf> shapes;
    int index = 0;
    for (const char letter : text) {
        if (letter == ' ') {
            left += space;
            continue;
        }
        const Glyph& glyph = GlyphOf(letter);
        const double side = index % 2 == 0 ? -1 : 1;
        const P2 origin{left + look.Thickness, centre.y + side * look.Bounce};
        Sdf shape;
        P2 low{1e30, 1e30};
        P2 high{-1e30, -1e30};
        for (const std::vector<P2>& line : glyph.Lines) {
            std::vector<P2> points;
            for (const P2& point : line) {
                points.push_back(origin + point * look.Height);
                low = {std::min(low.x, points.back().x), std::min(low.y, points.back().y)};
                high = {std::max(high.x, points.back().x), std::max(high.y, points.back().y)};
            }
            Sdf stroke = monsters::Stroke(points, look.Thickness);
            shape = shape ? monsters::Union(std::move(shape), std::move(stroke)) : std::move(stroke);
        }
        const P2 middle = (low + high) * 0.5;
        const double reach = look.Thickness + 0.5 * std::max(high.x - low.x, high.y - low.y);
        shapes.push_back(Bounded(monsters::Rotated(std::move(shape), middle, side * look.Tilt),
                                 middle - P2{reach, reach}, middle + P2{reach, reach}));
        left += advance(letter);
        ++index;
    }
    return shapes;
}

// Warm unglazed clay, a little darker towards the edges; the backing and the makers' card share it.
Rgba Paper(double u, double v) {
    const double dx = u - 0.5;
    const double dy = (v - 0.5) * 0.75;
    return Mix(FromBytes(251, 238, 214), FromBytes(230, 200, 162), SmoothStep(0.1, 0.62, std::sqrt(dx * dx + dy * dy)));
}

// Pixel centres with y up from the bottom, as the clay kit draws.
P2 PointAt(int x, int y) { return {x + 0.5, PictureHeight - y - 0.5}; }

// Paints every pixel: `under` gives the ground colour, then `figure` goes on top.
Image Picture(std::uint64_t seed, const std::function<Rgba(P2)>& under, const Figure& figure) {
    const Noise grain(seed);
    const Noise wobble(seed ^ 0x5EED);
    Image image(PictureWidth, PictureHeight);
    image.Paint([&](int x, int y) {
        const P2 p = PointAt(x, y);
        const double u = p.x / PictureWidth;
        const double v = p.y / PictureHeight;
        return monsters::PaintPieces(figure, p, under(p), 0.9 * wobble.Tiled(u, v, 24, 2), grain.Tiled(u, v, 40, 3));
    });
    return image;
}

// How much a soft shadow of `shape` darkens a point at p.
double ShadowOf(const Sdf& shape, P2 p, double softness) { return 1 - SmoothStep(-softness, softness, shape(p)); }

Image Backing() {
    Image image(64, 36);
    image.Paint([](int x, int y) { return Paper((x + 0.5) / 64, (y + 0.5) / 36); });
    return image;
}

// A clay hand, pressed flat, fingers up, on a round badge; "MADE BY HAND" under it.
Image MakersCard() {
    const Noise mottle(0x57D10);
    const P2 palm{480, 300};
    Sdf hand = monsters::Ellipse(palm, 50, 56);
    const double fingers[][3] = {{-34, 62, 18}, {-12, 80, 19}, {12, 82, 19}, {34, 66, 17}}; // x, length, radius
    for (int i = 0; i < 4; ++i) {
        const double x = fingers[i][0];
        const double lean = x * 0.25;
        const P2 base = palm + P2{x, 30};
        hand = Blend(std::move(hand), Capsule(base, base + P2{lean, fingers[i][1]}, fingers[i][2]), 8);
    }
    hand = Blend(std::move(hand), Capsule(palm + P2{-36, -10}, palm + P2{-88, 34}, 18), 10);
    hand = Bounded(std::move(hand), palm - P2{110, 60}, palm + P2{70, 130});

    Figure figure;
    const P2 badge{480, 320};
    figure.push_back({Circle(badge, 138), FromBytes(86, 156, 214), 5, 30, 0.25});
    figure.push_back({hand, FromBytes(222, 124, 74), 4.5, 22, 0.3});
    Lettering look;
    look.Height = 56;
    look.Thickness = 10;
    look.Gap = 4;
    look.Tilt = 3;
    look.Bounce = 2;
    for (Sdf& letter : Letters("MADE BY HAND", {480, 86}, look)) {
        figure.push_back({std::move(letter), FromBytes(176, 84, 52), 3.5, 9, 0.3});
    }
    const Sdf badgeShadow = Circle(badge + P2{8, -10}, 138);
    return Picture(
        0xCA4D,
        [&](P2 p) {
            const Rgba paper = Shade(Paper(p.x / PictureWidth, p.y / PictureHeight),
                                     1 + 0.03 * mottle.Tiled(p.x / PictureWidth, p.y / PictureHeight, 30, 3));
            return Shade(paper, 1 - 0.22 * ShadowOf(badgeShadow, p, 10));
        },
        figure);
}

struct Wave {
    double Amplitude;
    double Frequency; // cycles across the picture
    double Phase;
};

double Crest(double base, const std::vector<Wave>& waves, double x) {
    double y = base;
    for (const Wave& w : waves) {
        y += w.Amplitude * Sin(2 * Pi * (w.Frequency * x / PictureWidth + w.Phase));
    }
    return y;
}

// A row of clay hills below its crest line, with a bold line along the top.
Rgba Hill(const Rgba& above, P2 p, double crest, const Rgba& dark, const Rgba& light, double mottle) {
    const double depth = crest - p.y;
    if (depth < -1) {
        return above;
    }
    Rgba fill = Mix(dark, light, Clamp01(0.8 - depth / 140 + 0.3 * mottle));
    fill = Mix(monsters::Ink(), fill, SmoothStep(3.5, 4.5, depth));
    return Mix(above, fill, SmoothStep(-0.5, 0.5, depth));
}

// The game's name in clay letters of many colours over a sky and green hills, and the ball
// rolling down a groove it has pressed into the front hill.
Image TitleCard() {
    Rng rng(0x717E);
    const Noise mottle(rng.Next());
    std::vector<Wave> backWaves;
    std::vector<Wave> frontWaves;
    for (const double frequency : {1.0, 2.0, 4.0}) {
        backWaves.push_back({rng.Range(10, 22) / frequency, frequency, rng.Uniform()});
        frontWaves.push_back({rng.Range(6, 14) / frequency, frequency, rng.Uniform()});
    }
    const auto back = [&](double x) { return Crest(205, backWaves, x); };
    const auto front = [&](double x) { return Crest(135, frontWaves, x); };

    const P2 ball{622, front(622) + 40};
    constexpr double ballRadius = 50;
    // The groove winds from under the ball back across the face of the hill, where it was begun.
    std::vector<P2> groove;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        const double x = ball.x - 16 - 330 * t;
        groove.push_back({x, front(x) - 14 - 62 * t + 14 * Sin(2 * Pi * t)});
    }
    const Sdf grooveLips = BoundedStroke(groove, 16);
    const Sdf grooveChannel = BoundedStroke(groove, 10);
    const Sdf ballShadow = monsters::Ellipse(ball + P2{18, -44}, 56, 14);

    Lettering look;
    look.Height = 118;
    look.Thickness = 20;
    look.Gap = -6;
    look.Tilt = 6;
    look.Bounce = 7;
    const std::vector<Sdf> letters = Letters("SQUELBO", {480, 268}, look);
    std::vector<Sdf> letterShadows;
    for (const Sdf& letter : letters) {
        letterShadows.push_back(monsters::Moved(letter, {6, -9}));
    }
    const Rgba colours[] = {FromBytes(226, 72, 58),  FromBytes(244, 146, 48), FromBytes(248, 204, 62),
                            FromBytes(112, 192, 78), FromBytes(70, 152, 222), FromBytes(164, 104, 204),
                            FromBytes(232, 94, 120)};
    Figure figure;
    for (const P2& cloud : {P2{250, 470}, P2{700, 492}, P2{880, 428}}) {
        Sdf puffs = Circle(cloud, 30);
        for (const double along : {-44.0, 44.0}) {
            puffs = monsters::Union(std::move(puffs), Circle(cloud + P2{along, -8}, 22));
        }
        // Flat underneath, as a cut-out of clay.
        figure.push_back({Bounded(monsters::Intersect(std::move(puffs), monsters::Box(cloud + P2{0, 12}, 90, 30, 0)),
                                  cloud - P2{90, 18}, cloud + P2{90, 42}),
                          FromBytes(252, 252, 255), 3.5, 12, 0});
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        figure.push_back({letters[i], colours[i], 5, 18, 0.35});
    }
    figure.push_back({Circle(ball, ballRadius), FromBytes(217, 123, 74), 4.5, 34, 0.4});

    const P2 sun{150, 455};
    return Picture(
        0x717E5,
        [&](P2 p) {
            const double u = p.x / PictureWidth;
            const double v = p.y / PictureHeight;
            const double grain = mottle.Tiled(u, v, 16, 3);
            Rgba colour = Mix(FromBytes(196, 230, 248), FromBytes(84, 158, 226), SmoothStep(120, 540, p.y));
            const double toSun = std::sqrt((p.x - sun.x) * (p.x - sun.x) + (p.y - sun.y) * (p.y - sun.y));
            colour = Mix(colour, FromBytes(255, 236, 150), 0.35 * (1 - SmoothStep(46, 100, toSun)));
            colour = Mix(colour, FromBytes(255, 212, 84), 1 - SmoothStep(42.5, 43.5, toSun));
            colour = Mix(colour, monsters::Ink(), 1 - SmoothStep(1.5, 2.5, std::fabs(toSun - 45)));
            colour = Hill(colour, p, back(p.x), FromBytes(94, 158, 120), FromBytes(138, 194, 150), grain);
            colour = Hill(colour, p, front(p.x), FromBytes(86, 166, 64), FromBytes(136, 204, 92), grain);
            // The groove: lighter pushed-up lips around a darker channel of clay.
            if (p.y < front(p.x) - 3) {
                colour = Mix(colour, Shade(colour, 1.18), 1 - SmoothStep(-1, 1, grooveLips(p)));
                colour = Mix(colour, Shade(FromBytes(150, 96, 62), 1 + 0.08 * grain), 1 - SmoothStep(-1, 1, grooveChannel(p)));
            }
            // The letters' soft shadows fall down and to the right.
            double shade = 0;
            for (const Sdf& letterShadow : letterShadows) {
                shade = std::max(shade, ShadowOf(letterShadow, p, 5));
            }
            shade = std::max(shade, 0.8 * ShadowOf(ballShadow, p, 6));
            return Shade(colour, 1 - 0.3 * shade);
        },
        figure);
}

} // namespace

void SplashArt(Output& out) {
    out.Texture("Splash/Backing", Backing(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Splash/Studio", MakersCard(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Splash/Title", TitleCard(), TextureWrap::Clamp, TextureFilter::Bilinear);
}

} // namespace artgen
