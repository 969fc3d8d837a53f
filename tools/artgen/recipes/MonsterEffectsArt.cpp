// What monsters show besides themselves: the exclamation mark over one too big to squash, the
// splat finger's pointer, the MonsterLove heart, the ground splat a squash leaves, and the
// sparkle, star, x2 and x4 of the squash effects, with their quads and materials.
#include "Maths.h"
#include "MonsterArtKit.h"
#include "Noise.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "Rng.h"
#include "Vec3.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

const Rgba Outline = FromBytes(40, 24, 30);
const Rgba Yellow = FromBytes(255, 208, 48);
const Rgba White = FromBytes(255, 255, 255);
// The red base the hue shifts turn: light, mid and dark reds with green equal to blue.
const Rgba LightRed = FromBytes(240, 96, 96);
const Rgba MidRed = FromBytes(210, 40, 40);
const Rgba DarkRed = FromBytes(120, 16, 16);

struct Point {
    double x = 0;
    double y = 0;
};

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

double SegmentDistance(Point p, Point a, Point b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double t = Clamp01(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy));
    return Length(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// Distance to a stroked polyline.
double StrokeDistance(Point p, const std::vector<Point>& line) {
    double best = 1e9;
    for (std::size_t i = 1; i < line.size(); ++i) {
        best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
    }
    return best;
}

// A filled shape of signed distance d (pixels, negative inside) with a dark rim `rim` wide and
// a soft pixel edge: the fill inside, the outline over the rim, clear beyond.
Rgba Inked(double d, double rim, const Rgba& fill) {
    const double outer = 1 - SmoothStep(-0.75, 0.75, d);
    const double inner = 1 - SmoothStep(-rim - 0.75, -rim + 0.75, d);
    Rgba colour = Mix(Outline, fill, inner);
    colour.a = outer;
    return colour;
}

// Tile `frame` of the exclamation: the mark swells and settles over the four frames.
Image ExclamationSheet() {
    constexpr int Tile = 64;
    const double swell[] = {1.0, 1.08, 1.12, 1.05};
    Image image(Tile * 4, Tile, {0, 0, 0, 0});
    image.Paint([&](int x, int y) {
        const int frame = x / Tile;
        const double s = swell[frame];
        const Point p{(x % Tile + 0.5 - 32) / s, (y + 0.5 - 32) / s};
        const double bar = SegmentDistance(p, {0, -22}, {0, 6}) - 7 + 0.12 * (p.y + 22);
        const double dot = Length(p.x, p.y - 19) - 6;
        const double d = std::min(bar, dot);
        Rgba colour = Inked(d * s, 3, Yellow);
        // A highlight down the bar's left.
        if (d < -3 && p.x < -1.5 && p.y < 4) {
            colour = Mix(colour, White, 0.45);
        }
        return colour;
    });
    return image;
}

// A fat arrow pointing down, as a finger would tap: a stem and a triangular head.
Image SplatPointer() {
    Image image(128, 128, {0, 0, 0, 0});
    const double edge = Length(52, 34);
    image.Paint([edge](int x, int y) {
        const Point p{x + 0.5 - 64, y + 0.5 - 64};
        const double stem = SegmentDistance(p, {0, -46}, {0, 0}) - 13;
        const double top = -p.y;
        const double right = ((p.x - 34) * 52 + p.y * 34) / edge;
        const double left = ((-p.x - 34) * 52 + p.y * 34) / edge;
        const double head = std::max(top, std::max(left, right));
        return Inked(std::min(stem, head), 5, White);
    });
    return image;
}

double HeartDistance(Point p) {
    // Two circles and the V below them, in a unit about 40 pixels.
    const double left = Length(p.x + 20, p.y + 14) - 24;
    const double right = Length(p.x - 20, p.y + 14) - 24;
    const double v = (std::fabs(p.x) * 0.71 + p.y * 0.71) - 28;
    const double lobes = std::min(left, right);
    return std::min(lobes, std::max(v, -p.y - 4));
}

Image Heart() {
    Image image(128, 128, {0, 0, 0, 0});
    image.Paint([](int x, int y) {
        const Point p{x + 0.5 - 64, y + 0.5 - 60};
        const double d = HeartDistance(p);
        const double shade = Clamp01(0.5 + (p.x + p.y) / 90);
        Rgba colour = Inked(d, 5, Mix(LightRed, MidRed, shade));
        if (Length(p.x + 22, p.y + 20) < 8) {
            colour = Mix(colour, White, 0.7);
        }
        return colour;
    });
    return image;
}

// A wet blob with a ragged rim and droplets thrown out around it.
Image GroundSplat() {
    Rng rng(0x5B1A7);
    const Noise rim(rng.Next());
    const std::vector<SplatDrop> drops = ThrowSplatDrops(rng, 9, 84, 112, 5, 11);
    Image image(256, 256, {0, 0, 0, 0});
    image.Paint([&](int x, int y) {
        const double px = x + 0.5 - 128;
        const double py = y + 0.5 - 128;
        const double r = Length(px, py);
        // The rim's wobble by direction, so it closes up all the way round.
        const double dx = r > 0 ? px / r : 1;
        const double dy = r > 0 ? py / r : 0;
        const double radius = 66 + 14 * rim.Solid(dx * 2 + 5, dy * 2 + 5, 0.5, 3);
        double d = r - radius;
        for (const SplatDrop& drop : drops) {
            d = std::min(d, Length(px - drop.X, py - drop.Y) - drop.R);
        }
        const double depth = Clamp01(-d / 40);
        Rgba colour = Mix(MidRed, DarkRed, 0.35 * depth);
        colour = Mix(colour, LightRed, 0.5 * (1 - SmoothStep(0, 30, Length(px + 20, py + 22))));
        colour.a = 0.9 * (1 - SmoothStep(-1, 1, d));
        return colour;
    });
    if (!monsters::IsRedBased(image)) {
        throw std::logic_error("the ground splat has a colour a hue shift would not follow");
    }
    return image;
}

// A soft glow with `points` rays, for additive drawing (black adds nothing).
Image Glint(int points, double rayWidth) {
    Image image(64, 64, {0, 0, 0, 1});
    image.Paint([=](int x, int y) {
        const double px = x + 0.5 - 32;
        const double py = y + 0.5 - 32;
        const double r = Length(px, py) / 30;
        double rays = 0;
        for (int k = 0; k < points; ++k) {
            const double angle = 2 * Pi * k / points - Pi / 2;
            const double along = px * Cos(angle) + py * Sin(angle);
            const double across = -px * Sin(angle) + py * Cos(angle);
            if (along > 0) {
                rays = std::max(rays, Exp(-(across * across) / (rayWidth * rayWidth)));
            }
        }
        const double glow = Clamp01(1 - r) * (0.3 + 0.7 * rays) + 0.6 * Clamp01(1 - r * 4);
        const double v = Clamp01(glow * glow * 1.6);
        return Rgba{v, v * 0.92, v * 0.6, 1};
    });
    return image;
}

// "x2" or "x4" in fat inked strokes.
Image Multiplier(int digit) {
    const std::vector<std::vector<Point>> x{{{10, 18}, {38, 46}}, {{10, 46}, {38, 18}}};
    const std::vector<std::vector<Point>> two{{{56, 16}, {66, 9}, {80, 9}, {88, 17}, {88, 26}, {58, 54}, {92, 54}}};
    const std::vector<std::vector<Point>> four{{{82, 54}, {82, 9}, {56, 40}, {96, 40}}};
    std::vector<std::vector<Point>> strokes = x;
    for (const auto& stroke : digit == 2 ? two : four) {
        strokes.push_back(stroke);
    }
    Image image(128, 64, {0, 0, 0, 0});
    image.Paint([&](int px, int py) {
        const Point p{px + 0.5, py + 0.5};
        double d = 1e9;
        for (const auto& stroke : strokes) {
            d = std::min(d, StrokeDistance(p, stroke));
        }
        return Inked(d - 8, 3, digit == 2 ? Yellow : FromBytes(255, 140, 40));
    });
    return image;
}

} // namespace

void MonsterEffectsArt(Output& out) {
    out.Texture("Obstacles/Effects/Exclamation", ExclamationSheet(), TextureWrap::Repeat, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/SplatPointer", SplatPointer(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/Heart", Heart(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/GroundSplat", GroundSplat(), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/Sparkle", Glint(4, 2.5), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/Star", Glint(5, 4), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/X2", Multiplier(2), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Obstacles/Effects/X4", Multiplier(4), TextureWrap::Clamp, TextureFilter::Bilinear);

    out.Mesh("Obstacles/Meshes/MarkerQuad", monsters::StandingQuad(0.5, -0.25, 0.25, 1).ToJson());
    out.Mesh("Obstacles/Meshes/MultiplierQuad", monsters::StandingQuad(0.8, -0.2, 0.2, 1).ToJson());
    out.Mesh("Obstacles/Meshes/GroundSplat", monsters::GroundQuad(1, -0.5, 0.5).ToJson());

    out.Material("Obstacles/Materials/Effects/SplatPointer",
                 MaterialFile("Unlit/Cutout", Textured("Obstacles/Effects/SplatPointer")));
    out.Material("Obstacles/Materials/Effects/Heart", MaterialFile("Hsv/FastCutout", Textured("Obstacles/Effects/Heart")));
    out.Material("Obstacles/Materials/Effects/GroundSplat",
                 MaterialFile("Hsv/MatrixTransparent", Textured("Obstacles/Effects/GroundSplat")));
    out.Material("Obstacles/Materials/Effects/Sparkle", MaterialFile("Particles/Additive", Textured("Obstacles/Effects/Sparkle")));
    out.Material("Obstacles/Materials/Effects/Star", MaterialFile("Particles/Additive", Textured("Obstacles/Effects/Star")));
    out.Material("Obstacles/Materials/Effects/X2", MaterialFile("Unlit/Cutout", Textured("Obstacles/Effects/X2")));
    out.Material("Obstacles/Materials/Effects/X4", MaterialFile("Unlit/Cutout", Textured("Obstacles/Effects/X4")));
}

} // namespace artgen
