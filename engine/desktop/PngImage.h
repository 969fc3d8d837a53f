#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::desktop {

// An 8-bit RGBA picture, row 0 at the top as PNG stores it.
class PngImage {
public:
    PngImage() = default;
    PngImage(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The four bytes of a pixel; x, y must lie inside the picture.
    const std::uint8_t* At(int x, int y) const { return &_pixels[Offset(x, y)]; }
    std::uint8_t* At(int x, int y) { return &_pixels[Offset(x, y)]; }
    // Turns rows upside down: GL reads and uploads with row 0 at the bottom.
    void FlipRows();

    // Any PNG colour type comes out as RGBA. On failure `error` says why.
    static std::optional<PngImage> Decode(std::string_view bytes, std::string& error);
    static std::optional<PngImage> ReadFile(const std::string& path, std::string& error);
    bool WriteFile(const std::string& path, std::string& error) const;

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace engine::desktop
