/*
 * Measures shapes as signed distances and turns them into anti-aliased colours of a slab seen
 * slightly from above. Paint walks a rectangle of the atlas and asks PaintSlab for one colour per
 * pixel centre. PaintSlab samples the same shape for the face, for the side and for the slope at
 * the rim, then layers face, side, crease and outline in that order and sets the alpha last.
 */
#include "ClaySlab.h"

#include "Maths.h"

#include <algorithm>
#include <cmath>

namespace artgen {

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

double Circle(double u, double v, Point centre, double radius) { return Length(u - centre.U, v - centre.V) - radius; }

double RoundedBox(double u, double v, Point centre, double halfWidth, double halfHeight, double radius) {
    // Distances are taken from the box shrunk by the radius. With half width 10 and radius 2, a
    // point 10 right of the centre gives qx 2, and at mid height 2 + 0 - 2 = 0, the edge.
    const double qx = std::fabs(u - centre.U) - halfWidth + radius;
    const double qy = std::fabs(v - centre.V) - halfHeight + radius;
    return Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double SmoothUnion(double a, double b, double k) {
    // `k` must not be 0. Once a and b differ by `k` or more, h clamps and the smaller distance
    // comes back unchanged; where they are equal the result lies k / 4 lower.
    const double h = Clamp01(0.5 + 0.5 * (b - a) / k);
    return Lerp(b, a, h) - k * h * (1 - h);
}

Rgba PaintSlab(const Shape& face, const SlabLook& look, double u, double v, double aa) {
    const double dFace = face(u, v);
    const double dSide = face(u, v - look.Thickness);
    const double dSilhouette = std::min(dFace, dSide);
    Rgba clear = Ink;
    clear.a = 0;
    if (dSilhouette > aa) {
        return clear;
    }
    // The face leans into the light from the upper left at its rim; its middle stays flat.
    constexpr double step = 0.5;
    const double gu = face(u + step, v) - face(u - step, v);
    const double gv = face(u, v + step) - face(u, v - step);
    const double g = Length(gu, gv);
    // A flat spot, such as a circle's centre, has no slope, so the test avoids dividing by 0.
    const double towardLight = g > 0 ? (-gu - gv) / (g * std::sqrt(2.0)) : 0;
    const double rim = 1 - SmoothStep(0, look.Rim, -dFace);
    const Rgba face0 = Shade(look.Face, 1 + rim * (0.22 * towardLight - 0.06));
    const Rgba lit = Mix(face0, FromBytes(255, 255, 255), rim * rim * 0.4 * std::max(towardLight, 0.0));
    // Darker further below the face's edge.
    const double sideDepth = Clamp01(dFace / std::max(look.Thickness, 1e-9));
    const Rgba side = Shade(look.Side, 1 - 0.12 * sideDepth);
    Rgba colour = Mix(lit, side, SmoothStep(-aa / 2, aa / 2, dFace));
    // The crease between face and side.
    const double crease = std::fabs(dFace) - look.Outline * 0.35;
    if (dSide < 0) {
        colour = Mix(Ink, colour, SmoothStep(-aa / 2, aa / 2, crease));
    }
    // The edges run downwards: the weight is 0 near the silhouette and reaches 1 once deeper than
    // Outline + aa / 2.
    colour = Mix(Ink, colour, SmoothStep(-look.Outline + aa / 2, -look.Outline - aa / 2, dSilhouette));
    colour.a = 1 - SmoothStep(-aa / 2, aa / 2, dSilhouette);
    return colour;
}

void Paint(Image& atlas, int x, int y, int width, int height, double scaleU, double scaleV, const Shape& shape,
           const SlabLook& look) {
    const double aa = std::max(scaleU, scaleV);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            atlas.Set(x + px, y + py, PaintSlab(shape, look, (px + 0.5) * scaleU, (py + 0.5) * scaleV, aa));
        }
    }
}

} // namespace artgen
