#pragma once

// Shapes and paint for the monsters' sheets: each figure is a stack of clay pieces, each piece a
// signed distance field in tile pixels (x right from the tile's centre, y up from its ground line)
// painted with a bold dark rim and soft shading from the top left.
#include "Image.h"
#include "Json.h"
#include "MeshBuilder.h"
#include "Rgba.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace artgen::monsters {

struct P2 {
    double x = 0;
    double y = 0;

    P2 operator+(const P2& o) const { return {x + o.x, y + o.y}; }
    P2 operator-(const P2& o) const { return {x - o.x, y - o.y}; }
    P2 operator*(double k) const { return {x * k, y * k}; }
};

// Negative inside, in pixels.
using Sdf = std::function<double(P2)>;

Sdf Circle(P2 centre, double radius);
Sdf Ellipse(P2 centre, double rx, double ry);
Sdf Capsule(P2 a, P2 b, double radius);
// A capsule whose radius runs from `ra` at a to `rb` at b.
Sdf Cone(P2 a, P2 b, double ra, double rb);
// Half sizes, corners rounded by `round` (inside the half sizes).
Sdf Box(P2 centre, double halfWidth, double halfHeight, double round);
// Corners rounded by `round`, which grows the triangle.
Sdf Triangle(P2 a, P2 b, P2 c, double round = 0);
// The polygon through the points in order, either way round; corners rounded by `round`.
Sdf Polygon(std::vector<P2> points, double round = 0);
// Point down at `tip`, `size` across.
Sdf Heart(P2 tip, double size);
// Through the points, `radius` thick.
Sdf Stroke(const std::vector<P2>& points, double radius);
// Points along an arc about `centre` from `fromDegrees` to `toDegrees` (0 is +x, counter-clockwise).
std::vector<P2> Arc(P2 centre, double rx, double ry, double fromDegrees, double toDegrees, int steps = 12);

Sdf Union(Sdf a, Sdf b);
// Merges like two lumps of clay pressed together, `k` pixels of fillet.
Sdf Blend(Sdf a, Sdf b, double k);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// The shape and its mirror image across x = 0.
Sdf Mirrored(Sdf shape);
Sdf Rotated(Sdf shape, P2 pivot, double degrees);
Sdf Moved(Sdf shape, P2 by);
// Stretched about `anchor`, keeping pixel distances roughly right.
Sdf Scaled(Sdf shape, P2 anchor, double sx, double sy);

// One piece of a figure.
struct Piece {
    Sdf Shape;
    Rgba Colour;
    // The dark rim, inside the shape's edge; 0 for none.
    double Rim = 3;
    // How far in from the edge the surface rounds over (pixels); 0 paints it flat.
    double Puff = 14;
    // Shiny spot from the light; 0 for matt.
    double Gloss = 0.25;
};

using Figure = std::vector<Piece>;

// The ink of every outline, mouth and pupil: a neutral grey, so hue shifts leave it alone.
Rgba Ink();
Rgba White();
// Of the red base: `light` -1 is near black, 0 the base, 1 near white; hue stays 0.
Rgba Red(double light = 0);

// The figure's pieces at p over `under`, their edges pushed out by `wobble` pixels and their clay
// mottled by `grain` (-1..1). The splash pictures paint their clay with it too.
Rgba PaintPieces(const Figure& figure, P2 p, Rgba under, double wobble, double grain);

// The figure moved and evenly scaled (by at most `maxScale`) so that it fills a tile of `size`
// pixels up to `margin` from its edges, centred in it, as a TilePainter paints it. Rims keep their
// width; the rounding over scales with the clay.
Figure Framed(Figure figure, int size, double margin, double maxScale);

// One tile of a sheet to paint: its number, from 0 across the top row first, and its figure.
struct TileJob {
    int Tile;
    std::function<Figure()> Draw;
};

// Paints figures into the tiles of a sheet, `size` pixels square, over what is there. The clay's
// mottle and the edges' wander come from `seed`, the same in every tile of the sheet.
class TilePainter {
public:
    TilePainter(int size, std::uint64_t seed);
    // Into the tile whose top-left pixel is (left, top).
    void Paint(Image& image, int left, int top, const Figure& figure) const;
    // Every job into a sheet `columns` tiles wide, side by side on the machine's cores: each tile
    // is its own, so the picture does not depend on their order.
    void PaintTiles(Image& image, int columns, const std::vector<TileJob>& jobs) const;

private:
    int _size;
    std::vector<double> _edge;
    std::vector<double> _grain;
};

// Runs `work` on up to `most` cores at once, the calling thread among them, and waits for all;
// `work` takes its own jobs until none is left.
void OnCores(const std::function<void()>& work, unsigned most);

// Every pixel of the picture is neutral or of hue 0 (green equal to blue, red not below them),
// so the game's hue shifts give a tinted mould its colour.
bool IsRedBased(const Image& image);

// One animation of a flip-book: `Frames` tiles of its sheet from `StartTile`, counted from 1.
struct FlipBookAnim {
    std::string_view Name;
    int StartTile;
    int Frames;
    int Fps;
    bool Once;
};

// An "AnimatedSprite" template named `name` playing `anims` from the sheet `texture`, `columns` by
// `rows` tiles, the first of them at the start.
Json FlipBookTemplate(const std::string& name, const std::string& texture, int columns, int rows,
                      const std::vector<FlipBookAnim>& anims);

// A quad standing up, `width` across from `bottom` to `top`, its picture facing `facing` (+z for
// the billboards, which turn +z to the camera and so see their +x on the camera's left; -z for
// a quad that stays put across the hill, seen from up the hill), `forward` towards its viewer.
MeshBuilder StandingQuad(double width, double bottom, double top, double facing, double forward = 0);

// Lying on the ground, `lift` above it so the two never fight over depth; u runs along +x and
// v down the hill, away from the camera.
MeshBuilder GroundQuad(double width, double near, double far, double lift = 0);

} // namespace artgen::monsters
