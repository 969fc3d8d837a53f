#pragma once

// Pictures for the widget atlases, built from the flat clay pieces in ClaySlab: layers of slabs
// and inlays, painted into an atlas as named sprites.
#include "ClaySlab.h"
#include "Image.h"
#include "Output.h"
#include "Rgba.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen::widgets {

// The widgets' cream face and a see-through ink for the pixels no piece covers.
inline const Rgba Cream = FromBytes(255, 244, 214);
inline const Rgba Clear{Ink.r, Ink.g, Ink.b, 0};

// A picture's colour at a point in design units; `aa` is the width of a pixel there.
using Picture = std::function<Rgba(double u, double v, double aa)>;

// `above` laid over `below`, both with straight alpha.
Rgba Over(const Rgba& below, const Rgba& above);
// A flat shape pressed into a face: its fill inside a dark outline of `outline` units.
Rgba Inlay(const Shape& shape, const Rgba& fill, double outline, double u, double v, double aa);

Picture Slab(Shape shape, SlabLook look);
// Layers painted bottom first.
Picture Stack(std::vector<Picture> layers);
Picture InlayOf(Shape shape, Rgba fill, double outline);
// The picture with its alpha times `opacity`.
Picture Faded(Picture picture, double opacity);

// Paints the picture into the atlas at (x, y), `width` by `height` pixels, and lists it. Each
// pixel covers `scale` design units, so a sprite drawn at half its widget's size (scale 2) shows
// the same shapes stretched back over it.
void PaintPicture(Image& atlas, std::vector<AtlasSprite>& sprites, const std::string& name, int x, int y, int width,
                  int height, const Picture& picture, double scale = 1);

// ---- Shapes (signed distances, design units).

double Segment(double u, double v, Point a, Point b, double radius);
double Ring(double u, double v, Point centre, double radius, double halfThickness);
// Two lobes and a point below them, v growing downwards.
double Heart(double u, double v, Point centre, double size);

} // namespace artgen::widgets
