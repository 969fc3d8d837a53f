/*
 * Computes the map's pictures pixel by pixel from noise, distance shapes and fixed seeds. Surfaces
 * such as the island and sky fill a whole image through a per-pixel function, while props, badges
 * and buttons are built as a Figure of pieces and handed to PaintTile, which paints one rectangle
 * of a sheet. ButtonSheet walks the eight poses, asks a callback for the figure in each and paints
 * it into that pose's tile. The public functions share only constants, so they can be called in
 * any order.
 */
#include "WorldMapPictures.h"

#include "Maths.h"
#include "MonsterArtKit.h"
#include "Noise.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace artgen::worldmap {
namespace {

using monsters::Box;
using monsters::Circle;
using monsters::Figure;
using monsters::P2;
using monsters::Piece;

const Rgba Grass = FromBytes(92, 168, 62);
const Rgba LightGrass = FromBytes(150, 212, 96);
const Rgba Ink = FromBytes(40, 30, 32);
const Rgba Clear{0, 0, 0, 0};

// Paints a figure into the rectangle whose top-left pixel is (left, top): x from its centre, y up
// from 3 pixels above its bottom row, with a hand-made wobble and grain of its own.
void PaintTile(Image& image, int left, int top, int width, int height, const Figure& figure, std::uint64_t seed) {
    // Both noises are sampled over the whole image, not the tile, so frames painted with one seed
    // still differ in wobble and grain. The XOR keeps the speckle from following the outline's
    // bumps.
    const Noise wobble(seed);
    const Noise grain(seed ^ 0x6A1);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const P2 p{x + 0.5 - left - width / 2.0, top + height - (y + 0.5) - 3};
            const double u = (x + 0.5) / image.Width();
            const double v = (y + 0.5) / image.Height();
            image.Set(x, y, monsters::PaintPieces(figure, p, Clear, 0.7 * wobble.Tiled(u, v, 12, 2), grain.Tiled(u, v, 16, 3)));
        }
    }
}

Piece Lump(monsters::Sdf shape, Rgba colour, double rim = 3, double puff = 14, double gloss = 0.25) {
    return Piece{std::move(shape), colour, rim, puff, gloss};
}

// A play triangle pointing right, about `size` tall, centred on c.
monsters::Sdf PlayTriangle(P2 c, double size) {
    return monsters::Triangle({c.x - size * 0.38, c.y - size * 0.5}, {c.x - size * 0.38, c.y + size * 0.5},
                              {c.x + size * 0.5, c.y}, size * 0.08);
}

// How far a button is pressed in or swollen in each of its eight frames: the press squashes, the
// last "In" frame is back at rest, and "Active" breathes out and back.
struct ButtonPose {
    // Applies to the height alone, and the buttons derive their centre from that height, so the
    // foot stays put while the top sinks.
    double Squash; // height factor
    double Swell;  // size factor
    double Light;  // towards white
};

// Indexed by tile, so it needs ButtonColumns * ButtonRows entries in the sheet's order. The last
// four swell by 1, 1.04, 1.07 and 1.04, which leads back to 1 without a jump when the clip
// repeats.
constexpr ButtonPose Poses[8] = {{0.78, 1.0, 0}, {0.9, 1.0, 0}, {1.0, 1.0, 0}, {1.0, 1.0, 0},
                                 {1.0, 1.0, 0}, {1.0, 1.04, 0.06}, {1.0, 1.07, 0.12}, {1.0, 1.04, 0.06}};

// Tiles fill row by row: tile 5 lands in column 1 of row 1. The callback gets the height less 6
// pixels, 3 for PaintTile's raised foot and 3 spare on top, and its largest pose must fit, since
// PaintTile paints nothing beyond the tile.
Image ButtonSheet(int tileWidth, int tileHeight, std::uint64_t seed,
                  const std::function<Figure(double w, double h, const ButtonPose&)>& draw) {
    Image image(tileWidth * ButtonColumns, tileHeight * ButtonRows, Clear);
    for (int tile = 0; tile < ButtonColumns * ButtonRows; ++tile) {
        const int left = (tile % ButtonColumns) * tileWidth;
        const int top = (tile / ButtonColumns) * tileHeight;
        PaintTile(image, left, top, tileWidth, tileHeight, draw(tileWidth, tileHeight - 6, Poses[tile]), seed);
    }
    return image;
}

// Floor, unlike a cast, keeps negative input in 0 to 1: -0.2 gives 0.8. Noise can take the
// strata's height below zero near the bottom.
double Fract(double x) { return x - std::floor(x); }

} // namespace

// v is flipped to grow upwards, as y counts down from the top. The left and right edges have to
// meet because Island() runs u from 0 to 4 round the rim, repeating the picture four times.
Image IslandTexture() {
    const Noise mottle(0x15A1);
    const Noise bands(0x15A2);
    const Rgba strata[] = {FromBytes(214, 150, 88), FromBytes(178, 104, 70), FromBytes(226, 182, 112), FromBytes(150, 88, 64),
                           FromBytes(196, 128, 80)};
    Image image(512, 512);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 512;
        const double v = 1 - (y + 0.5) / 512;
        const double m = mottle.Tiled(u, v, 8, 4);
        // The grass's lower edge hangs in soft drips over the clay.
        const double drip = 0.035 * (0.5 + 0.5 * Sin(2 * Pi * 24 * u)) + 0.02 * bands.Tiled(u, 0.5, 16, 2);
        // The drips' sine makes 24 whole waves across the width, so it meets itself at the wrap.
        // Alone it lowers the edge from 0.62 to at most 0.585; the noise makes the drips uneven.
        const double edge = IslandGrassEdge - drip;
        if (v > edge) {
            const Rgba grass = Mix(Grass, LightGrass, Clamp01(0.45 + 0.7 * m));
            // Darker just above the lip, as the clay rolls over the edge.
            return Mix(Shade(grass, 0.7), grass, SmoothStep(edge, edge + 0.05, v));
        }
        if (v > edge - 0.012) {
            return Ink;
        }
        const double wavy = v * 9 + 0.25 * bands.Tiled(u, v, 6, 2);
        // The second remainder keeps the index in 0 to 4 when wavy is negative: a floor of -1
        // gives -1 % 5 = -1, then 4.
        const int band = ((static_cast<int>(std::floor(wavy)) % 5) + 5) % 5;
        Rgba clay = Shade(strata[band], 1 + 0.12 * m);
        // A thin dark seam between strata, and pebbles here and there.
        clay = Mix(Shade(clay, 0.72), clay, SmoothStep(0, 0.08, Fract(wavy)));
        if (mottle.Tiled(u * 3, v * 3, 32) > 0.72) {
            clay = Shade(clay, 1.18);
        }
        return clay;
    });
    return image;
}

Image HillClayTexture() {
    const Noise mottle(0x4C1A);
    Image image(256, 256);
    // Top half: the slab's grassy top; bottom half: its sides, darker towards the ground.
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 256;
        const double v = 1 - (y + 0.5) / 256;
        const double m = mottle.Tiled(u, v, 6, 4);
        if (v >= 0.5) {
            return Mix(Grass, LightGrass, Clamp01(0.55 + 0.6 * m));
        }
        // 0 at the ground and 1 where the side meets the top, so the shade runs from 0.55 up to
        // 0.85 of the grass colour.
        const double down = v / 0.5;
        const Rgba side = Mix(Shade(Grass, 0.55), Shade(Grass, 0.85), down);
        return Shade(side, 1 + 0.1 * m);
    });
    return image;
}

Image SkyTexture() {
    const Rgba top = FromBytes(86, 160, 230);
    const Rgba low = FromBytes(196, 232, 248);
    const Noise puffs(0x5C1);
    Image image(1024, 512);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 1024;
        // v grows downwards here, from 0 at the top row, the opposite of IslandTexture's.
        const double v = (y + 0.5) / 512;
        Rgba sky = Mix(top, low, SmoothStep(0.0, 0.85, v));
        // Soft, far clouds: noise thresholded gently, thinning towards the top.
        const double cloud = SmoothStep(0.2, 0.6, puffs.Tiled(u, v * 0.5, 6, 4) + 0.35 * (v - 0.5));
        // The height term shifts the noise before the threshold: 0.2 becomes 0.025 at the top,
        // which gives no cloud, and 0.375 at the bottom, which gives a partial one. The 0.55 lets
        // the blue show through even the thickest cloud.
        sky = Mix(sky, FromBytes(246, 250, 255), 0.55 * cloud);
        // A warm glow low on the left, where the light comes from.
        const double dx = (u - 0.18) * 2;
        const double dy = v - 0.2;
        // dx is doubled because the image is twice as wide as it is tall, so the glow is a true
        // circle, gone about 179 pixels (0.35 of the height) from its centre.
        sky = Mix(sky, FromBytes(255, 240, 196), 0.35 * (1 - SmoothStep(0, 0.35, std::sqrt(dx * dx + dy * dy))));
        return sky;
    });
    return image;
}

Image CloudTexture() {
    Rng rng(0xC10D);
    struct Puff {
        double X, Y, R;
    };
    std::vector<Puff> puffs;
    // Four clouds, each of a few puffs on a flat bottom; placed whole so the strip wraps.
    for (int cloud = 0; cloud < 4; ++cloud) {
        const double cx = 64 + cloud * 128 + rng.Range(-16, 16);
        const double cy = 150 + rng.Range(-50, 50);
        const double size = rng.Range(0.7, 1.0);
        for (int i = 0; i < 4; ++i) {
            // At size 1 the centres sit at -33, -11, 11 and 33 pixels with radii 18, 26, 26 and
            // 18. Only i = 1 is raised, by 12, since y counts downwards.
            puffs.push_back({cx + (i - 1.5) * 22 * size, cy - (i % 3 == 1 ? 12 : 0) * size, (i == 1 || i == 2 ? 26 : 18) * size});
        }
    }
    Image image(512, 256, Clear);
    image.Paint([&](int x, int y) {
        double d = 1e9;
        double bottom = -1e9;
        for (const Puff& p : puffs) {
            // Each puff is also measured one strip width to either side, so what crosses one edge
            // reappears at the other: a puff at x = 15 with radius 18 reaches -3, and its copy at
            // 527 starts at 509.
            for (const double wrap : {-512.0, 0.0, 512.0}) {
                const double dx = x + 0.5 - p.X - wrap;
                const double dy = y + 0.5 - p.Y;
                d = std::min(d, std::sqrt(dx * dx + dy * dy) - p.R);
            }
            bottom = std::max(bottom, p.Y + p.R * 0.45);
        }
        d = std::max(d, y + 0.5 - bottom);
        // Alpha has already faded to 0 at d = 1.5, so leaving early at 2 cuts off none of the soft
        // edge.
        if (d > 2) {
            return Clear;
        }
        Rgba colour = Mix(FromBytes(255, 255, 255), FromBytes(208, 222, 240), SmoothStep(-24, 0, y + 0.5 - bottom));
        colour.a = 0.92 * (1 - SmoothStep(-1.5, 1.5, d));
        return colour;
    });
    return image;
}

Image PropsTexture() {
    Image image(512, 512, Clear);
    const Rgba leaf = Grass;
    const Rgba bark = FromBytes(128, 84, 52);
    const Rgba stone = FromBytes(150, 150, 150);
    Figure tree = {Lump(monsters::Box({0, 50}, 14, 50, 6), bark, 4, 8, 0.1),
                   Lump(monsters::Blend(Circle({0, 150}, 70), monsters::Blend(Circle({-50, 115}, 48), Circle({52, 112}, 46), 20), 20),
                        leaf, 5, 40, 0.2)};
    Figure bush = {Lump(monsters::Blend(Circle({-40, 50}, 48), monsters::Blend(Circle({30, 55}, 56), Circle({70, 40}, 36), 18), 18), leaf, 5, 30,
                        0.2)};
    Figure rock = {Lump(monsters::Ellipse({0, 50}, 92, 56), stone, 5, 30, 0.3),
                   Lump(monsters::Ellipse({58, 30}, 40, 28), Shade(stone, 1.1), 4, 16, 0.3)};
    Figure tuft = {Lump(monsters::Capsule({-30, 10}, {-44, 120}, 10), leaf, 3, 6, 0.1),
                   Lump(monsters::Capsule({0, 10}, {4, 150}, 10), leaf, 3, 6, 0.1),
                   Lump(monsters::Capsule({30, 10}, {48, 110}, 10), leaf, 3, 6, 0.1),
                   Lump(Circle({4, 156}, 22), FromBytes(240, 240, 240), 4, 10, 0.3),
                   Lump(Circle({4, 156}, 9), FromBytes(200, 200, 200), 3, 4, 0.1)};
    PaintTile(image, 0, 0, 256, 256, tree, 0x7EE);
    PaintTile(image, 256, 0, 256, 256, bush, 0xB05);
    PaintTile(image, 0, 256, 256, 256, rock, 0x20C);
    PaintTile(image, 256, 256, 256, 256, tuft, 0x7F7);
    return image;
}

Image PlayButtonSheet() {
    const Rgba green = FromBytes(84, 190, 70);
    return ButtonSheet(256, 128, 0x91A7, [&](double w, double h, const ButtonPose& pose) {
        const double bw = w * 0.44 * pose.Swell;
        const double bh = h * 0.42 * pose.Squash * pose.Swell;
        // The centre rises with the half-height, which holds the foot at y = 1. At rest bh is 122
        // * 0.42 = 51.2 and the top is at 103.5; squashed by 0.78, bh is 40 and the top drops to
        // 81.
        const P2 centre{0, bh + 1};
        const Rgba body = Mix(green, FromBytes(255, 255, 255), pose.Light);
        return Figure{Lump(Box(centre, bw, bh, bh * 0.7), body, 5, 26, 0.35),
                      Lump(PlayTriangle(centre, bh * 1.1), FromBytes(255, 252, 240), 4, 8, 0.2)};
    });
}

Image ArrowButtonSheet() {
    const Rgba orange = FromBytes(250, 168, 46);
    return ButtonSheet(128, 128, 0xA770, [&](double w, double h, const ButtonPose& pose) {
        // The smaller side sets the radius, so the button is round at rest: min(128, 122) * 0.44 =
        // 53.7, or 57.4 at the fullest swell.
        const double r = std::min(w, h) * 0.44 * pose.Swell;
        const double ry = r * pose.Squash;
        const P2 centre{0, ry + 1};
        const Rgba body = Mix(orange, FromBytes(255, 255, 255), pose.Light);
        // Points towards +x: the left arrow shows it mirrored.
        const monsters::Sdf chevron = monsters::Stroke({{-r * 0.22, centre.y + ry * 0.42}, {r * 0.28, centre.y}, {-r * 0.22, centre.y - ry * 0.42}}, r * 0.12);
        return Figure{Lump(monsters::Ellipse(centre, r, ry), body, 5, 24, 0.35), Lump(chevron, FromBytes(255, 252, 240), 4, 6, 0.2)};
    });
}

Image PadlockTexture() {
    const Noise mottle(0x9AD);
    Image image(128, 128);
    image.Paint([&](int x, int y) {
        const double m = mottle.Tiled((x + 0.5) / 128, (y + 0.5) / 128, 6, 3);
        return Shade(FromBytes(236, 190, 64), 1 + 0.12 * m);
    });
    return image;
}

Image PadlockFaceSheet() {
    Image image(64 * PadlockFaceTiles, 128, Clear);
    for (int tile = 0; tile < PadlockFaceTiles; ++tile) {
        // Closed: a keyhole. Opening: the keyhole turns and a star of light swells from it.
        const double turn = tile == 0 ? 0 : 90.0 * std::min(tile, 3) / 3;
        // The light waits for tile 3, where the turn reaches its full 90 degrees after 30 and 60,
        // then grows in fifths to 1 on tile 7: a radius of 6 up to 30 pixels.
        const double glow = tile <= 2 ? 0 : (tile - 2) / 5.0;
        Figure face = {Lump(Box({0, 58}, 26, 52, 14), FromBytes(210, 160, 52), 3, 12, 0.3)};
        // Turns about (0, 62), between the round top and the slot, which is also the centre of the
        // glow.
        const monsters::Sdf hole = monsters::Rotated(monsters::Union(Circle({0, 70}, 9), monsters::Box({0, 52}, 4, 14, 2)), {0, 62}, turn);
        face.push_back(Lump(hole, Ink, 0, 0, 0));
        if (glow > 0) {
            face.push_back(Lump(Circle({0, 62}, 30 * glow), FromBytes(255, 250, 210), 0, 10, 0.1));
        }
        PaintTile(image, tile * 64, 0, 64, 128, face, 0xFACE);
    }
    return image;
}

Image TrophyTexture() {
    Image image(128, 128, Clear);
    const Rgba gold = FromBytes(252, 200, 60);
    Figure cup = {Lump(Box({0, 8}, 34, 8, 4), FromBytes(150, 96, 60), 3, 6, 0.2),
                  Lump(Box({0, 24}, 8, 14, 3), gold, 3, 6, 0.4),
                  Lump(monsters::Subtract(Circle({-36, 82}, 18), Circle({-36, 82}, 9)), gold, 3, 6, 0.4),
                  Lump(monsters::Subtract(Circle({36, 82}, 18), Circle({36, 82}, 9)), gold, 3, 6, 0.4),
                  Lump(monsters::Cone({0, 50}, {0, 96}, 16, 36), gold, 4, 16, 0.5)};
    PaintTile(image, 0, 0, 128, 128, cup, 0x7209);
    return image;
}

Image PillBadgeTexture() {
    Image image(128, 128, Clear);
    // The coloured half is the same capsule intersected with a box on its left, so both halves
    // share one outline.
    Figure pill = {Lump(monsters::Capsule({-34, 58}, {34, 58}, 34), FromBytes(246, 246, 250), 4, 20, 0.4),
                   Lump(monsters::Intersect(monsters::Capsule({-34, 58}, {34, 58}, 34), monsters::Box({-40, 58}, 40, 40, 0)),
                        FromBytes(232, 70, 140), 4, 20, 0.4)};
    PaintTile(image, 0, 0, 128, 128, pill, 0x9111);
    return image;
}

Image SignTexture() {
    const Noise grain(0x516);
    const Rgba wood = FromBytes(228, 178, 112);
    // A star pressed into the board's left end, beside the number.
    const Figure star = {Lump(monsters::Polygon({{0, 30}, {8, 10}, {30, 8}, {12, -6}, {18, -28}, {0, -16}, {-18, -28}, {-12, -6}, {-30, 8}, {-8, 10}}, 3),
                              FromBytes(255, 214, 60), 3, 8, 0.4)};
    Image image(256, 128);
    image.Paint([&](int x, int y) {
        const double u = (x + 0.5) / 256;
        const double v = (y + 0.5) / 128;
        Rgba colour = Shade(wood, 1 + 0.1 * grain.Tiled(u, v * 0.25, 8, 3));
        const double edge = std::min({x + 0.5, y + 0.5, 256 - x - 0.5, 128 - y - 0.5});
        colour = Mix(Ink, colour, SmoothStep(4, 6, edge));
        // A groove 12 pixels in from the border: shaded to 0.8 within 1 pixel of that line and
        // fading out by 3.
        colour = Mix(Shade(colour, 0.8), colour, SmoothStep(1, 3, std::fabs(edge - 12)));
        // The wood goes in as the background in place of Clear, so pixels outside the star keep
        // the board's colour. The star's centre is at pixel (40, 64).
        return monsters::PaintPieces(star, {x + 0.5 - 40, 64 - (y + 0.5)}, colour, 0, 0);
    });
    return image;
}

Image HeartSheet() {
    Image image(256, 128, Clear);
    Figure grey = {Lump(monsters::Heart({0, 10}, 100), FromBytes(168, 168, 176), 5, 24, 0.2),
                   Lump(Box({26, 26}, 22, 18, 5), FromBytes(226, 190, 72), 3, 8, 0.4),
                   Lump(monsters::Subtract(Circle({26, 46}, 16), Circle({26, 46}, 8)), FromBytes(190, 190, 196), 3, 4, 0.3)};
    Figure red = {Lump(monsters::Heart({0, 10}, 100), FromBytes(232, 48, 72), 5, 24, 0.4)};
    PaintTile(image, 0, 0, 128, 128, grey, 0x4EA1);
    PaintTile(image, 128, 0, 128, 128, red, 0x4EA2);
    return image;
}

Image FigureCardTexture() {
    Image image(128, 128, Clear);
    Figure card = {Lump(Circle({0, 58}, 52), FromBytes(240, 240, 240), 4, 20, 0.2)};
    PaintTile(image, 0, 0, 128, 128, card, 0xCA4D);
    return image;
}

Image WoodTexture() {
    const Noise grain(0x600D);
    Image image(64, 64);
    image.Paint([&](int x, int y) {
        // v is read at a quarter of u's rate, which stretches the noise four times along v, so the
        // grain runs up the picture.
        return Shade(FromBytes(176, 120, 74), 1 + 0.15 * grain.Tiled((x + 0.5) / 64, (y + 0.5) / 64 * 0.25, 4, 2));
    });
    return image;
}

} // namespace artgen::worldmap
