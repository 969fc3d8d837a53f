/*
 * Holds a picture as one row-major array of floating-point colours and converts it to bytes at the
 * end. Keeping full precision until Bytes means that repeated painting adds no rounding steps.
 */
#include "Image.h"

#include "Maths.h"

#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

// Clamps before scaling, so the cast stays within 0 to 255. A channel of 0.5 gives floor(127.5 +
// 0.5) = 128.
std::uint8_t Byte(double channel) { return static_cast<std::uint8_t>(std::floor(Clamp01(channel) * 255 + 0.5)); }

} // namespace

Image::Image(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("an image needs a positive size");
    }
}

void Image::Set(int x, int y, const Rgba& colour) {
    // Coordinates are not checked; x and y must lie inside the picture. At width 10, (3, 2) is
    // element 23.
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = colour;
}

const Rgba& Image::At(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Image::Paint(const std::function<Rgba(int x, int y)>& paint) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            Set(x, y, paint(x, y));
        }
    }
}

std::vector<std::uint8_t> Image::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(_pixels.size() * 4);
    for (const Rgba& pixel : _pixels) {
        bytes.insert(bytes.end(), {Byte(pixel.r), Byte(pixel.g), Byte(pixel.b), Byte(pixel.a)});
    }
    return bytes;
}

} // namespace artgen
