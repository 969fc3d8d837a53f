/*
 * Builds widget sprites from pictures, functions that give the colour at a point for a given edge
 * softness. Shapes are signed distances, negative inside, which Inlay turns into a soft-edged
 * colour. Stack, Faded and the other wrappers hold their inputs by value, so a picture can outlive
 * its makers. PaintPicture finally samples one into the atlas and records its rectangle.
 */
#include "WidgetArtKit.h"

#include "Maths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen::widgets {

// Colours are not premultiplied, hence the division by a: half-opaque over half-opaque gives alpha
// 0.75, with the top colour weighing two thirds.
Rgba Over(const Rgba& below, const Rgba& above) {
    const double a = above.a + below.a * (1 - above.a);
    if (a <= 0) {
        return {below.r, below.g, below.b, 0};
    }
    const auto channel = [&](double top, double under) { return (top * above.a + under * below.a * (1 - above.a)) / a; };
    return {channel(above.r, below.r), channel(above.g, below.g), channel(above.b, below.b), a};
}

Rgba Inlay(const Shape& shape, const Rgba& fill, double outline, double u, double v, double aa) {
    const double d = shape(u, v);
    // Without the test, a zero outline would still tint the edge with Ink.
    Rgba colour = outline > 0 ? Mix(fill, Ink, SmoothStep(-outline - aa / 2, -outline + aa / 2, d)) : fill;
    colour.a = 1 - SmoothStep(-aa / 2, aa / 2, d);
    return colour;
}

void PaintPicture(Image& atlas, std::vector<AtlasSprite>& sprites, const std::string& name, int x, int y, int width,
                  int height, const Picture& picture, double scale) {
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // Samples at pixel centres; scale is also the width of one pixel in picture units, so
            // edges soften over about a pixel.
            atlas.Set(x + px, y + py, picture((px + 0.5) * scale, (py + 0.5) * scale, scale));
        }
    }
    sprites.push_back({name, x, y, width, height});
}

Picture Slab(Shape shape, SlabLook look) {
    return [shape = std::move(shape), look](double u, double v, double aa) { return PaintSlab(shape, look, u, v, aa); };
}

Picture Stack(std::vector<Picture> layers) {
    return [layers = std::move(layers)](double u, double v, double aa) {
        // Starts fully clear, so the first layer, the bottommost, keeps its own colour.
        Rgba colour = Ink;
        colour.a = 0;
        for (const Picture& layer : layers) {
            colour = Over(colour, layer(u, v, aa));
        }
        return colour;
    };
}

Picture InlayOf(Shape shape, Rgba fill, double outline) {
    return [shape = std::move(shape), fill, outline](double u, double v, double aa) {
        return Inlay(shape, fill, outline, u, v, aa);
    };
}

Picture Faded(Picture picture, double opacity) {
    return [picture = std::move(picture), opacity](double u, double v, double aa) {
        Rgba colour = picture(u, v, aa);
        colour.a *= opacity;
        return colour;
    };
}

double Segment(double u, double v, Point a, Point b, double radius) {
    const double bu = b.U - a.U;
    const double bv = b.V - a.V;
    // Clamping rounds the ends; a and b must differ, since their squared distance is the divisor.
    const double t = Clamp01(((u - a.U) * bu + (v - a.V) * bv) / (bu * bu + bv * bv));
    return Length(u - a.U - bu * t, v - a.V - bv * t) - radius;
}

double Ring(double u, double v, Point centre, double radius, double halfThickness) {
    return std::fabs(Circle(u, v, centre, radius)) - halfThickness;
}

double Heart(double u, double v, Point centre, double size) {
    const double lobes = std::min(Circle(u, v, {centre.U - size * 0.5, centre.V - size * 0.28}, size * 0.56),
                                  Circle(u, v, {centre.U + size * 0.5, centre.V - size * 0.28}, size * 0.56));
    const double du = std::fabs(u - centre.U);
    // With size 10 centred on 0, the diamond's middle is at v = -1 and its tip at 8.8.
    const double dv = v - (centre.V - size * 0.1);
    // Only the lower half of the diamond, so the dip between the lobes stays.
    const double point = std::max((du + std::fabs(dv) - size * 0.98) / std::sqrt(2.0), centre.V - size * 0.2 - v);
    return SmoothUnion(lobes, point, size * 0.2);
}

} // namespace artgen::widgets
