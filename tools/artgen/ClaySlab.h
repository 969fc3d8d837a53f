#pragma once

#include "Image.h"
#include "Rgba.h"

#include <functional>

namespace artgen {

// Flat clay pieces for the widget atlases, drawn from signed distances in design units
// (negative inside): a face with soft shading at its rim, its darker side showing below it,
// and a bold dark outline round both.

// The outline's dark brown (44, 30, 32).
inline constexpr Rgba Ink{44 / 255.0, 30 / 255.0, 32 / 255.0, 1};

using Shape = std::function<double(double u, double v)>;

struct Point {
    double U = 0;
    double V = 0;
};

double Length(double x, double y);
double Circle(double u, double v, Point centre, double radius);
double RoundedBox(double u, double v, Point centre, double halfWidth, double halfHeight, double radius);
// Union with a fillet of about `k` where the two meet, so blobs merge like soft clay.
double SmoothUnion(double a, double b, double k);

// How a slab of clay is painted: the face, and the same outline shifted down by the slab's
// thickness showing below it as its darker side.
struct SlabLook {
    Rgba Face;
    Rgba Side;
    double Thickness = 0; // design units
    double Outline = 0;   // design units
    double Rim = 0;       // width of the soft shading inside the face's edge
};

// The slab's colour at (u, v), transparent outside it; `aa` is the width of a pixel.
Rgba PaintSlab(const Shape& face, const SlabLook& look, double u, double v, double aa);

// Paints the shape into the atlas at (x, y): pixel centres map to design units by `scale`
// across and down, so a sprite drawn stretched on a widget of the design's size looks round.
void Paint(Image& atlas, int x, int y, int width, int height, double scaleU, double scaleV, const Shape& shape,
           const SlabLook& look);

} // namespace artgen
