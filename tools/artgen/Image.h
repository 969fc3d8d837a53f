#pragma once

#include "Rgba.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

// A picture being painted, row 0 at the top as in the file.
class Image {
public:
    Image(int width, int height, Rgba fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    void Set(int x, int y, const Rgba& colour);
    const Rgba& At(int x, int y) const;
    // Calls `paint(x, y)` for every pixel and stores what it returns.
    void Paint(const std::function<Rgba(int x, int y)>& paint);
    // 8-bit RGBA, rows top to bottom; channels clamped and rounded to the nearest step.
    std::vector<std::uint8_t> Bytes() const;

private:
    int _width;
    int _height;
    std::vector<Rgba> _pixels;
};

} // namespace artgen
