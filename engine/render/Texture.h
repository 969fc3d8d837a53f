#pragma once

#include "engine/content/Asset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
};

} // namespace engine
