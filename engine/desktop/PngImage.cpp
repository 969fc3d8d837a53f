/*
 * Holds RGBA pictures in memory and converts them to and from PNG with libpng's simplified API.
 * Reading loads the whole file into a string and decodes that, while writing goes straight from
 * the pixels to the file. A failure comes back as an empty optional or false, with the reason in
 * the error string.
 */
#include "engine/desktop/PngImage.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::desktop {

// Negative sizes become 0 and give an empty buffer; otherwise the pixels start as transparent
// black. The sizes are widened before multiplying, so large pictures don't overflow int.
PngImage::PngImage(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

void PngImage::FlipRows() {
    // Whole rows through memcpy: a byte-wise swap costs a call a byte in unoptimised builds, and
    // every texture upload and screenshot comes through here.
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> row(stride);
    // The two rows meet in the middle: with height 5, rows 0 and 4 then 1 and 3 swap, and row 2
    // stays.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* const upper = _pixels.data() + static_cast<std::size_t>(top) * stride;
        std::uint8_t* const lower = _pixels.data() + static_cast<std::size_t>(bottom) * stride;
        std::memcpy(row.data(), upper, stride);
        std::memcpy(upper, lower, stride);
        std::memcpy(lower, row.data(), stride);
    }
}

std::optional<PngImage> PngImage::Decode(std::string_view bytes, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, which supplies the size for the buffer below.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Set between the two read calls, the format makes libpng convert to four bytes a pixel,
    // matching the buffer's size.
    image.format = PNG_FORMAT_RGBA;
    PngImage decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, decoded._pixels.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return decoded;
}

std::optional<PngImage> PngImage::ReadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "couldn't be opened";
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Decode takes a view of this temporary string, which lives until the call has returned.
    return Decode(bytes.str(), error);
}

bool PngImage::WriteFile(const std::string& path, std::string& error) const {
    // PNG has no zero-sized pictures, so this gives a plain reason before libpng is involved.
    if (_width == 0 || _height == 0) {
        error = "the picture is empty";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, _pixels.data(), 0, nullptr) == 0) {
        error = image.message;
        return false;
    }
    return true;
}

} // namespace engine::desktop
