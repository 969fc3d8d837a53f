#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Colour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

// An image. Headless only its size and sampling settings are known; the desktop backend
// decodes the pixels from FilePath.
class Texture : public Asset {
public:
    explicit Texture(std::string path = {}, int width = 0, int height = 0) : Asset(std::move(path)), _width(width), _height(height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureWrap WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrap wrap) { _wrap = wrap; }
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter) { _filter = filter; }
    const std::string& FilePath() const { return _filePath; }

    // CPU-side pixels, row 0 at the bottom. A texture made in code has them (transparent black);
    // one loaded from a file has none headless, since only the desktop backend decodes images.
    static std::shared_ptr<Texture> Create(std::string path, int width, int height);
    bool IsReadable() const { return !_pixels.empty(); }
    // Out-of-range coordinates clamp to the edge; an unreadable texture gives transparent black.
    Colour GetPixel(int x, int y) const;
    // Ignored (with a warning) on an unreadable texture or outside it.
    void SetPixel(int x, int y, Colour colour);
    // Marks the pixels changed so that the backend uploads them again.
    void Apply() { ++_pixelVersion; }
    std::uint64_t PixelVersion() const { return _pixelVersion; }

    // The size from a PNG file's header (signature, then the IHDR chunk); nullopt when the
    // bytes are not a PNG.
    struct Size {
        int Width = 0;
        int Height = 0;
    };
    static std::optional<Size> ReadPngSize(std::string_view bytes);

    // Content loader for *.png, with optional sampling settings in a *.tex.json beside it
    // ({"wrap": "Repeat"|"Clamp", "filter": "Point"|"Bilinear"|"Trilinear"}).
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);

private:
    int _width;
    int _height;
    TextureWrap _wrap = TextureWrap::Repeat;
    TextureFilter _filter = TextureFilter::Bilinear;
    std::string _filePath;
    std::vector<Colour> _pixels;
    std::uint64_t _pixelVersion = 0;
};

} // namespace engine
