/*
 * Loads a PNG's size and sampling settings without decoding its pixels, and gives textures made in
 * code a CPU-side pixel array. Load reads only the file's header, then applies the optional
 * settings file beside it. Create is what fills the pixel vector, and an empty vector is what
 * marks a texture unreadable to GetPixel and SetPixel.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers with the most significant byte first: 00 00 01 00 is 256. The cast keeps a
// byte above 0x7f from sign-extending over the higher bits. The caller must make sure that four
// bytes follow the offset.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The settings file is optional; trying to read it answers whether it is there in one call.
void ApplySettings(Texture& texture, const std::string& settingsPath, const std::string& itemPath) {
    const ReadResult read = Files::ReadAll(settingsPath);
    if (!read) {
        return;
    }
    const std::string where = itemPath + ".tex.json";
    const std::optional<nlohmann::json> settings = Json::Parse(read.Bytes);
    if (!settings || !settings->is_object()) {
        LogError(where + ": not a JSON object; default sampling kept");
        return;
    }
    if (const std::optional<std::string> wrap = Json::GetString(*settings, "wrap")) {
        if (*wrap == "Repeat" || *wrap == "Clamp") {
            texture.SetWrapMode(*wrap == "Repeat" ? TextureWrap::Repeat : TextureWrap::Clamp);
        } else {
            LogError(where + ": unknown wrap '" + *wrap + "'");
        }
    }
    // Each setting stands alone: an unknown wrap is logged and leaves the wrap as it was, and the
    // filter is still applied.
    if (const std::optional<std::string> filter = Json::GetString(*settings, "filter")) {
        if (*filter == "Point") {
            texture.SetFilter(TextureFilter::Point);
        } else if (*filter == "Bilinear") {
            texture.SetFilter(TextureFilter::Bilinear);
        } else if (*filter == "Trilinear") {
            texture.SetFilter(TextureFilter::Trilinear);
        } else {
            LogError(where + ": unknown filter '" + *filter + "'");
        }
    }
}

} // namespace

// The length test comes first because the comparison and the reads below assume 24 bytes; the
// height, the last one read, ends exactly there.
std::optional<Texture::Size> Texture::ReadPngSize(std::string_view bytes) {
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || !std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin(),
                                         [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        return std::nullopt;
    }
    if (bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // PNG limits sizes to 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    // The limit checked above is the largest 32-bit int, so neither cast can overflow.
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::shared_ptr<Asset> Texture::Load(const std::string& filePath, const std::string& itemPath) {
    const ReadResult header = Files::ReadStart(filePath, 24);
    const std::optional<Size> size = header ? ReadPngSize(header.Bytes) : std::nullopt;
    if (!size) {
        LogError(itemPath + ".png: not a PNG image");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(itemPath, size->Width, size->Height);
    texture->_filePath = filePath;
    // Relies on the path ending in a four-character extension: "ui/Logo.png" leads to
    // "ui/Logo.tex.json".
    const std::string stem = filePath.substr(0, filePath.size() - 4); // drop ".png"
    ApplySettings(*texture, stem + ".tex.json", itemPath);
    return texture;
}

std::shared_ptr<Texture> Texture::Create(std::string path, int width, int height) {
    // Negative sizes become 0. A texture with no area gets no pixels and so counts as unreadable.
    auto texture = std::make_shared<Texture>(std::move(path), std::max(width, 0), std::max(height, 0));
    texture->_pixels.assign(static_cast<std::size_t>(texture->_width) * static_cast<std::size_t>(texture->_height),
                            Colour{0, 0, 0, 0});
    return texture;
}

Colour Texture::GetPixel(int x, int y) const {
    if (!IsReadable()) {
        return {0, 0, 0, 0};
    }
    // A readable texture is at least 1 by 1, so the upper bounds here are never below 0, as
    // std::clamp requires.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // Rows lie one after another: in a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Colour colour) {
    if (!IsReadable() || x < 0 || y < 0 || x >= _width || y >= _height) {
        LogWarning("Texture " + Path() + " has no pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
    }
    // The pixel version stays as it is, so a batch of writes needs just one Apply afterwards.
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = colour;
}

} // namespace engine
