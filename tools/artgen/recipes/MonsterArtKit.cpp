/*
 * Turns shapes written as distance fields into the figures' clay-like sprites, and builds the
 * meshes and the template that show them. A field is negative inside its shape, zero on the edge
 * and positive outside, so fields can be combined with min and max before a colour is chosen. A
 * figure is a list of pieces painted in order, later ones over earlier ones, with y growing
 * upwards. Framed first fits a figure to its tile; a TilePainter then samples it pixel by pixel,
 * with edge and colour noise worked out once in its constructor. PaintTiles spreads whole tiles
 * over threads that share the image and the noise.
 */
#include "MonsterArtKit.h"

#include "Maths.h"
#include "Noise.h"
#include "RecipeKit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace artgen::monsters {
namespace {

// The figures stand on this line, so no tile's picture touches its neighbour's under bilinear
// sampling.
constexpr double GroundLine = 3;
// Edges wander by up to this much, as a hand-rolled lump of clay does.
constexpr double Wobble = 0.7;

double Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double Length(P2 p) { return std::sqrt(Dot(p, p)); }
double Sign(double x) { return x < 0 ? -1 : 1; }

// Projects p onto the segment and clamps to its ends. The 1e-12 keeps the division finite when a
// equals b, which leaves t at 0 and gives the distance to that one point.
double SegmentDistance(P2 p, P2 a, P2 b) {
    const P2 ab = b - a;
    const double t = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-12));
    return Length(p - (a + ab * t));
}

P2 Rotate(P2 p, double degrees) {
    const double radians = degrees * Pi / 180;
    const double c = Cos(radians);
    const double s = Sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// A lobed heart of about 1.2 across, its tip at the origin.
double UnitHeart(P2 p) {
    // Folding x makes one half serve for both. Above the line x + y = 1 the nearest edge is the
    // lobe's circle; below it, either the notch at (0, 1) or the slanted side x = y, whichever is
    // nearer.
    p.x = std::fabs(p.x);
    if (p.y + p.x > 1) {
        return Length(p - P2{0.25, 0.75}) - std::sqrt(2.0) / 4;
    }
    const double k = 0.5 * std::max(p.x + p.y, 0.0);
    const double toTop = Dot(p - P2{0, 1}, p - P2{0, 1});
    const double toAxis = Dot(p - P2{k, k}, p - P2{k, k});
    return std::sqrt(std::min(toTop, toAxis)) * Sign(p.x - p.y);
}

// (straight alpha) `top` over `under`.
Rgba Over(const Rgba& top, const Rgba& under) {
    // The colours are not premultiplied, so each is weighted by its share of the final alpha and
    // divided by it. With nothing visible in either, `under` comes back as it is, which avoids
    // dividing by zero and keeps the colour of a clear pixel.
    const double a = top.a + under.a * (1 - top.a);
    if (a <= 0) {
        return under;
    }
    const double kept = under.a * (1 - top.a);
    return {(top.r * top.a + under.r * kept) / a, (top.g * top.a + under.g * kept) / a,
            (top.b * top.a + under.b * kept) / a, a};
}

struct Lighting {
    double Lx, Ly, Lz; // towards the light: up and to the left, in front
    double Hx, Hy, Hz; // half way between the light and the viewer
};

Lighting MakeLighting() {
    const double lx = -0.5, ly = 0.62, lz = 0.6;
    const double l = std::sqrt(lx * lx + ly * ly + lz * lz);
    // The viewer looks straight along z, so adding (0, 0, 1) to the unit light vector and
    // normalising gives the half-way direction.
    const double hx = lx / l, hy = ly / l, hz = lz / l + 1;
    const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
    return {lx / l, ly / l, lz / l, hx / h, hy / h, hz / h};
}

double Power(double x, int n) {
    double result = 1;
    for (int i = 0; i < n; ++i) {
        result *= x;
    }
    return result;
}

// The piece's colour at p, rounded over near its edge like a pressed lump, `d` its distance.
Rgba ShadedFill(const Piece& piece, P2 p, double d, double mottle) {
    const Rgba base = Shade(piece.Colour, 1 + 0.05 * mottle);
    if (piece.Puff <= 0) {
        return base;
    }
    // The field's slope, from samples a pixel to each side, points out of the shape and gives the
    // surface normal its direction. It costs four more evaluations of the shape, which flat pieces
    // avoid by returning above.
    const double gx = piece.Shape(p + P2{1, 0}) - piece.Shape(p - P2{1, 0});
    const double gy = piece.Shape(p + P2{0, 1}) - piece.Shape(p - P2{0, 1});
    const double g = std::sqrt(gx * gx + gy * gy);
    const double depth = Clamp01((-d - piece.Rim) / piece.Puff);
    // Dividing by g makes the slope a unit vector, so the lean is 0.85 just inside the rim and
    // fades to 0 at Puff pixels further in. Where the slope vanishes, as at a circle's centre, the
    // normal faces the viewer.
    const double lean = g > 1e-9 ? 0.85 * (1 - depth) / g : 0;
    const double nx = gx * lean;
    const double ny = gy * lean;
    const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    static const Lighting light = MakeLighting();
    const double diffuse = nx * light.Lx + ny * light.Ly + nz * light.Lz;
    const double highlight = Power(std::max(0.0, nx * light.Hx + ny * light.Hy + nz * light.Hz), 32);
    // Clay facing the viewer has a diffuse of about 0.60 and so a brightness of 0.74 + 0.36 *
    // 0.60, about 0.96. Sides turned to the light go above that, and those turned away below.
    return Mix(Shade(base, 0.74 + 0.36 * diffuse), White(), piece.Gloss * highlight);
}

} // namespace

Sdf Circle(P2 centre, double radius) {
    return [=](P2 p) { return Length(p - centre) - radius; };
}

// An estimate of the distance, exact on the edge but not everywhere else. With rx 10 and ry 5, the
// point 20 to the right has k0 = 2 and k1 = 0.2, giving 2 * 1 / 0.2 = 10. At the centre both are
// 0, so the smaller radius stands in. Both radii must be above zero.
Sdf Ellipse(P2 centre, double rx, double ry) {
    return [=](P2 p) {
        const P2 q = p - centre;
        const double k0 = std::sqrt(q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry));
        const double k1 = std::sqrt(q.x * q.x / (rx * rx * rx * rx) + q.y * q.y / (ry * ry * ry * ry));
        return k1 > 1e-12 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
    };
}

Sdf Capsule(P2 a, P2 b, double radius) {
    return [=](P2 p) { return SegmentDistance(p, a, b) - radius; };
}

// The radius runs from ra at a to rb at b by the position along the axis. The slant of the sides
// is ignored, so with unequal radii the field is only close to a true distance.
Sdf Cone(P2 a, P2 b, double ra, double rb) {
    return [=](P2 p) {
        const P2 ab = b - a;
        const double t = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-12));
        return Length(p - (a + ab * t)) - Lerp(ra, rb, t);
    };
}

// The rounding is taken off the half sizes first and added back at the end, so the box keeps its
// stated size: with halfWidth 10 and round 3, the side still lies 10 from the centre. `round`
// should not exceed either half size.
Sdf Box(P2 centre, double halfWidth, double halfHeight, double round) {
    return [=](P2 p) {
        const double qx = std::fabs(p.x - centre.x) - (halfWidth - round);
        const double qy = std::fabs(p.y - centre.y) - (halfHeight - round);
        const double outside = Length({std::max(qx, 0.0), std::max(qy, 0.0)});
        return outside + std::min(std::max(qx, qy), 0.0) - round;
    };
}

// Unlike Box, `round` grows the shape outwards past its corners. The corners may go round either
// way, since s cancels the winding, but no two may coincide, or an edge's length of 0 is divided
// by.
Sdf Triangle(P2 a, P2 b, P2 c, double round) {
    return [=](P2 p) {
        const P2 e0 = b - a, e1 = c - b, e2 = a - c;
        const P2 v0 = p - a, v1 = p - b, v2 = p - c;
        const P2 q0 = v0 - e0 * Clamp01(Dot(v0, e0) / Dot(e0, e0));
        const P2 q1 = v1 - e1 * Clamp01(Dot(v1, e1) / Dot(e1, e1));
        const P2 q2 = v2 - e2 * Clamp01(Dot(v2, e2) / Dot(e2, e2));
        const double s = Sign(e0.x * e2.y - e0.y * e2.x);
        const double squared = std::min({Dot(q0, q0), Dot(q1, q1), Dot(q2, q2)});
        const double side = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x),
                                      s * (v2.x * e2.y - v2.y * e2.x)});
        return -std::sqrt(squared) * Sign(side) - round;
    };
}

// Takes the nearest edge for the distance and counts crossings for the sign. It needs at least one
// point, and neighbouring points, the last and first included, must differ.
Sdf Polygon(std::vector<P2> points, double round) {
    return [points = std::move(points), round](P2 p) {
        double squared = Dot(p - points[0], p - points[0]);
        double sign = 1;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const P2 e = points[j] - points[i];
            const P2 w = p - points[i];
            const P2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
            squared = std::min(squared, Dot(b, b));
            // The sign flips for each edge crossed on one side of p at its height. Counting one
            // end with >= and the other with < makes a corner shared by two edges count once, not
            // twice.
            const bool above = p.y >= points[i].y;
            const bool below = p.y < points[j].y;
            const bool left = e.x * w.y > e.y * w.x;
            if (above == below && below == left) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(squared) - round;
    };
}

Sdf Heart(P2 tip, double size) {
    // 1.2071 is the unit heart's width, twice 0.25 + 0.3536, so `size` is the width in pixels. The
    // result is multiplied back by the scale to stay a distance in pixels.
    const double scale = size / 1.2071;
    return [=](P2 p) { return UnitHeart((p - tip) * (1 / scale)) * scale; };
}

// The field keeps its own copy of the points. With fewer than two there is no segment, the
// distance stays huge and nothing is painted.
Sdf Stroke(const std::vector<P2>& points, double radius) {
    return [=](P2 p) {
        double best = 1e30;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
        }
        return best - radius;
    };
}

// Gives steps + 1 points, both ends included: 0 to 180 degrees in 4 steps yields 5 points, 45
// degrees apart. Angles run anticlockwise from the right, and `steps` must be at least 1.
std::vector<P2> Arc(P2 centre, double rx, double ry, double fromDegrees, double toDegrees, int steps) {
    std::vector<P2> points;
    for (int i = 0; i <= steps; ++i) {
        const double radians = Lerp(fromDegrees, toDegrees, static_cast<double>(i) / steps) * Pi / 180;
        points.push_back({centre.x + rx * Cos(radians), centre.y + ry * Sin(radians)});
    }
    return points;
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P2 p) { return std::min(a(p), b(p)); };
}

// A union with a fillet. Where the two distances differ by k or more it is the plain minimum;
// where they are equal it is lower by k / 4, so with k = 4 a point 1 pixel outside both lies on
// the joined edge. k must be above zero.
Sdf Blend(Sdf a, Sdf b, double k) {
    return [a = std::move(a), b = std::move(b), k](P2 p) {
        const double da = a(p);
        const double db = b(p);
        const double h = Clamp01(0.5 + 0.5 * (db - da) / k);
        return Lerp(db, da, h) - k * h * (1 - h);
    };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P2 p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P2 p) { return std::max(a(p), -b(p)); };
}

// Reflects about x = 0, the middle of the tile, so a shape placed on one side appears on both. The
// shape is evaluated twice for each point.
Sdf Mirrored(Sdf shape) {
    return [shape = std::move(shape)](P2 p) { return std::min(shape(p), shape({-p.x, p.y})); };
}

Sdf Rotated(Sdf shape, P2 pivot, double degrees) {
    // Turning the point back by the angle turns the shape forward by it, anticlockwise for
    // positive degrees. Moved and Scaled undo their change on the point in the same way.
    return [shape = std::move(shape), pivot, degrees](P2 p) { return shape(pivot + Rotate(p - pivot, -degrees)); };
}

Sdf Moved(Sdf shape, P2 by) {
    return [shape = std::move(shape), by](P2 p) { return shape(p - by); };
}

Sdf Scaled(Sdf shape, P2 anchor, double sx, double sy) {
    return [shape = std::move(shape), anchor, sx, sy](P2 p) {
        const P2 q = p - anchor;
        // With unequal scales, the smaller factor understates distances along the more stretched
        // axis. A circle scaled by 2 across and 1 up therefore gets an ink rim twice as wide at
        // its sides as at its top. Both factors must be above zero.
        return shape(anchor + P2{q.x / sx, q.y / sy}) * std::min(sx, sy);
    };
}

Rgba Ink() { return FromBytes(30, 30, 30); }
Rgba White() { return FromBytes(250, 250, 250); }

// `light` runs from -1, darkest, through the plain red at 0 to 1, palest. All three colours have
// equal green and blue with more red, the pattern IsRedBased checks for.
Rgba Red(double light) {
    const Rgba base = FromBytes(214, 46, 46);
    if (light < 0) {
        return Mix(base, FromBytes(56, 12, 12), -light);
    }
    return Mix(base, FromBytes(255, 236, 236), light);
}

namespace {

Rgba PaintNear(const std::vector<const Piece*>& pieces, P2 p, Rgba under, double wobble, double grain) {
    Rgba colour = under;
    for (const Piece* piece : pieces) {
        // The wobble shifts every piece's edge at this pixel by the same amount, so edges that
        // meet stay together.
        const double d = piece->Shape(p) + wobble;
        if (d >= 0.5) {
            continue;
        }
        const Rgba fill = ShadedFill(*piece, p, d, grain);
        // The rim lies inside the edge. With Rim 2, a pixel at d = -1 is pure ink and one at d =
        // -3 is pure fill, with a blend one pixel wide around d = -2.
        Rgba painted = piece->Rim > 0 ? Mix(Ink(), fill, Clamp01(0.5 - (d + piece->Rim))) : fill;
        // The edge fades over one pixel, half covered at d = 0. Coverage replaces the alpha of the
        // piece's own colour, which thus has no effect.
        painted.a = Clamp01(0.5 - d);
        colour = Over(painted, colour);
    }
    return colour;
}

// Tiles are painted in square cells, each with only the pieces that can reach it: most pieces
// cover a small part of a tile, and their fields cost the most.
constexpr int Cell = 8;
// A field may shrink a little faster than distance does (stretched and approximate shapes), so
// a piece is kept a few pixels further out than its field says.
constexpr double Reach = Cell * 0.7072 + 0.5 + Wobble + 4;

} // namespace

Rgba PaintPieces(const Figure& figure, P2 p, Rgba under, double wobble, double grain) {
    std::vector<const Piece*> pieces;
    for (const Piece& piece : figure) {
        pieces.push_back(&piece);
    }
    return PaintNear(pieces, p, under, wobble, grain);
}

namespace {

struct Bounds {
    // Starts inside out, so the first covered pixel sets all four sides, and Left still above
    // Right means none was found.
    double Left = 1e30, Right = -1e30, Bottom = 1e30, Top = -1e30;
};

// Where the figure has clay, to the pixel, searched over its tile and a little round it.
Bounds Extent(const Figure& figure, int size) {
    constexpr int Round = 8;
    Bounds bounds;
    for (int y = -Round; y < size + Round; ++y) {
        for (int x = -size / 2 - Round; x < size / 2 + Round; ++x) {
            const P2 p{x + 0.5, y + 0.5};
            const auto covers = [p](const Piece& piece) { return piece.Shape(p) < 0; };
            if (std::any_of(figure.begin(), figure.end(), covers)) {
                bounds = {std::min(bounds.Left, p.x), std::max(bounds.Right, p.x), std::min(bounds.Bottom, p.y),
                          std::max(bounds.Top, p.y)};
            }
        }
    }
    return bounds;
}

} // namespace

// Centres the figure in its tile and scales it to fit within the margin, but never by more than
// maxScale. A figure without clay is returned unchanged, as it has no size to scale from.
Figure Framed(Figure figure, int size, double margin, double maxScale) {
    const Bounds bounds = Extent(figure, size);
    if (bounds.Left > bounds.Right) {
        return figure;
    }
    // The bounds are pixel centres, so ten covered pixels span 9 and need the 1 added. For size
    // 64, margin 4 and a figure 28 across, the scale is 56 / 28 = 2, unless maxScale is lower.
    const double across = std::max(bounds.Right - bounds.Left, bounds.Top - bounds.Bottom) + 1;
    const double scale = std::min(maxScale, (size - 2 * margin) / across);
    const P2 middle{(bounds.Left + bounds.Right) / 2, (bounds.Bottom + bounds.Top) / 2};
    const P2 tileMiddle{0, size / 2.0 - GroundLine};
    for (Piece& piece : figure) {
        // Moves before scaling, so the figure's middle already sits on the anchor and stays there.
        // Puff scales with the shape, but Rim is left alone, so the ink line is equally thick on
        // large and small figures.
        piece.Shape = Scaled(Moved(std::move(piece.Shape), tileMiddle - middle), tileMiddle, scale, scale);
        piece.Puff *= scale;
    }
    return figure;
}

// Both noises are stored per pixel, by row from the top as Paint reads them. Each tile reuses
// them, so the wobble and mottling stay still from frame to frame instead of flickering.
TilePainter::TilePainter(int size, std::uint64_t seed) : _size(size) {
    const Noise mottle(seed);
    const Noise wobble(seed ^ 0x5EED);
    _edge.reserve(static_cast<std::size_t>(size * size));
    _grain.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size;
            const double v = (y + 0.5) / size;
            _edge.push_back(Wobble * wobble.Tiled(u, v, 6, 2));
            _grain.push_back(mottle.Tiled(u, v, 10, 3));
        }
    }
}

void TilePainter::Paint(Image& image, int left, int top, const Figure& figure) const {
    // Clear pixels carry the ink's colour at alpha 0, so blending with their neighbours brings no
    // foreign tint to the outline.
    Rgba clear = Ink();
    clear.a = 0;
    // Image rows run down while figures run up. In a 64 pixel tile, the top left pixel's centre
    // becomes (-31.5, 60.5), and y = 0 lies 3 pixels above the bottom edge.
    const auto at = [&](double x, double y) { return P2{x - _size / 2.0, _size - y - GroundLine}; };
    std::vector<const Piece*> near;
    for (int cellTop = 0; cellTop < _size; cellTop += Cell) {
        for (int cellLeft = 0; cellLeft < _size; cellLeft += Cell) {
            const P2 centre = at(cellLeft + Cell / 2.0, cellTop + Cell / 2.0);
            near.clear();
            for (const Piece& piece : figure) {
                if (piece.Shape(centre) < Reach) {
                    // Pieces are gathered in figure order, which PaintNear relies on for what
                    // covers what.
                    near.push_back(&piece);
                }
            }
            for (int y = cellTop; y < std::min(cellTop + Cell, _size); ++y) {
                for (int x = cellLeft; x < std::min(cellLeft + Cell, _size); ++x) {
                    const std::size_t i = static_cast<std::size_t>(y * _size + x);
                    image.Set(left + x, top + y,
                              near.empty() ? clear : PaintNear(near, at(x + 0.5, y + 0.5), clear, _edge[i], _grain[i]));
                }
            }
        }
    }
}

// Tiles are numbered along the rows: with 4 columns, tile 10 is column 2, row 2. Jobs must name
// different tiles, because the threads write to the image without a lock, and each Draw runs on
// whichever thread took the job.
void TilePainter::PaintTiles(Image& image, int columns, const std::vector<TileJob>& jobs) const {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to one thread, so a thread that finishes a quick
        // tile simply takes the next.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const TileJob& job = jobs[i];
            Paint(image, job.Tile % columns * _size, job.Tile / columns * _size, job.Draw());
        }
    };
    OnCores(work, 8);
}

// Runs the whole of `work` once on each thread, so `work` must divide the task itself, as
// PaintTiles does with its counter. The calling thread is one of them: 4 cores start 3 more. It
// returns after all have finished, so `work` may refer to the caller's locals. `most` must be at
// least 1.
void OnCores(const std::function<void()>& work, unsigned most) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, most);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < cores; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// True if every pixel is a grey or a tint of pure red, which is what lets a hue shift recolour the
// clay and leave ink and white alone. Clear pixels are tested too.
bool IsRedBased(const Image& image) {
    const std::vector<std::uint8_t> bytes = image.Bytes();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        if (bytes[i + 1] != bytes[i + 2] || bytes[i] < bytes[i + 1]) {
            return false;
        }
    }
    return true;
}

Json FlipBookTemplate(const std::string& name, const std::string& texture, int columns, int rows,
                      const std::vector<FlipBookAnim>& anims) {
    Json clips = Json::Array();
    for (const FlipBookAnim& anim : anims) {
        Json textures = Json::Array();
        textures.Push(AssetRef(texture));
        Json fields = Json::Object();
        fields.Set("_Name", Json::String(std::string(anim.Name)))
            .Set("_Textures", std::move(textures))
            .Set("_NumTilesX", Json::Number(columns))
            .Set("_NumTilesY", Json::Number(rows))
            .Set("_Fps", Json::Number(anim.Fps))
            .Set("_Type", Json::String(anim.Once ? "Once" : "Loop"))
            .Set("_StartTile", Json::Number(anim.StartTile))
            .Set("_EndTile", Json::Number(anim.StartTile + anim.Frames - 1));
        clips.Push(std::move(fields));
    }
    Json fields = Json::Object();
    fields.Set("_ScaleInCode", Json::Bool(true)).Set("_FirstAnimation", Json::Number(0)).Set("_Anims", std::move(clips));
    Json sprite = Json::Object();
    sprite.Set("type", Json::String("AnimatedSprite")).Set("fields", std::move(fields));
    Json components = Json::Array();
    components.Push(std::move(sprite));
    Json root = Json::Object();
    root.Set("name", Json::String(name)).Set("components", std::move(components));
    return root;
}

// `facing` is 1 or -1, the side along z that the quad looks towards, and `forward` moves it that
// way. The side where u = 1 swaps with it, so the picture is not mirrored for a viewer in front:
// with facing 1 and width 2 it lies at x = -1.
MeshBuilder StandingQuad(double width, double bottom, double top, double facing, double forward) {
    MeshBuilder quad;
    const Vec3 normal{0, 0, facing};
    const double right = -facing * width / 2; // where u = 1 lies, on the viewer's right
    const double z = facing * forward;
    const auto a = quad.Add({-right, bottom, z}, normal, {0, 0});
    const auto b = quad.Add({-right, top, z}, normal, {0, 1});
    const auto c = quad.Add({right, top, z}, normal, {1, 1});
    const auto d = quad.Add({right, bottom, z}, normal, {1, 0});
    if (facing > 0) {
        quad.AddQuad(a, b, c, d);
    } else {
        quad.AddQuad(d, c, b, a);
    }
    return quad;
}

// Lies flat at height `lift`, with the picture's bottom edge at `near` and its top at `far`.
MeshBuilder GroundQuad(double width, double near, double far, double lift) {
    MeshBuilder quad;
    const Vec3 up{0, 1, 0};
    const auto a = quad.Add({-width / 2, lift, near}, up, {0, 0});
    const auto b = quad.Add({-width / 2, lift, far}, up, {0, 1});
    const auto c = quad.Add({width / 2, lift, far}, up, {1, 1});
    const auto d = quad.Add({width / 2, lift, near}, up, {1, 0});
    quad.AddQuad(a, b, c, d);
    return quad;
}

} // namespace artgen::monsters
