/*
 * Writes each asset under the root folder and remembers its path and kind for the manifest. Every
 * file but the manifest itself first passes through Prepare, which refuses a repeated path and
 * makes the folders. The public methods turn their data into text or bytes and hand it to
 * WriteText, except for pictures, which go through libpng. WriteManifest lists what has been
 * recorded so far, so it belongs after the last recipe.
 */
#include "Output.h"

#include "MeshBinary.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace artgen {
namespace {

const char* WrapName(TextureWrap wrap) { return wrap == TextureWrap::Repeat ? "Repeat" : "Clamp"; }

const char* FilterName(TextureFilter filter) {
    switch (filter) {
    case TextureFilter::Point: return "Point";
    case TextureFilter::Bilinear: return "Bilinear";
    case TextureFilter::Trilinear: return "Trilinear";
    }
    // Reached just for a value outside the enumerators.
    return "Bilinear";
}

// Lets unique_ptr close the file on each way out of WritePng, the throws included.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Encodes the picture through libpng, which reports errors by a longjmp back to the setjmp below
// instead of by exceptions. The jump is turned into a throw there, after the libpng structs are
// freed.
void WritePng(const std::filesystem::path& path, const Image& image) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Stays null if either struct could not be made, so one check covers both failures.
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start on " + path.string());
    }
    // The row pointers below point into this buffer, so it has to stay alive and unresized until
    // png_write_png returns.
    std::vector<std::uint8_t> bytes = image.Bytes();
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        // Four bytes per pixel with no padding between rows: in a picture 16 wide, row 2 starts at
        // byte 128.
        rows[static_cast<std::size_t>(y)] = bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) * 4;
    }
    // Both vectors and the file handle are built before this point, so a jump back here skips no
    // destructors, and the throw then releases them in the normal way.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed on " + path.string());
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
}

// Sends the lowest byte first whatever the byte order of the machine: 0x1234 in two bytes goes out
// as 34 12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

std::int16_t Sample16(double value) {
    const double scaled = std::floor(std::clamp(value, -1.0, 1.0) * 32767 + 0.5);
    return static_cast<std::int16_t>(scaled);
}

} // namespace

// Records the path before anything is written, so a write that fails later still leaves its entry.
// Paths are compared as text with their extension, which lets one content path own several files,
// such as a picture and its settings.
std::filesystem::path Output::Prepare(const std::string& relativePath, const std::string& kind) {
    for (const auto& file : _files) {
        if (file.first == relativePath) {
            throw std::logic_error(relativePath + " is made by two recipes");
        }
    }
    _files.emplace_back(relativePath, kind);
    const std::filesystem::path full = _root / relativePath;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

void Output::WriteText(const std::string& relativePath, const std::string& kind, const std::string& text) {
    const std::filesystem::path full = Prepare(relativePath, kind);
    std::ofstream out(full, std::ios::binary);
    out << text;
    // One check after the write also catches a failed open, since a stream that did not open stays
    // in a failed state.
    if (!out) {
        throw std::runtime_error("cannot write " + full.string());
    }
}

void Output::Texture(const std::string& path, const Image& image, TextureWrap wrap, TextureFilter filter) {
    WritePng(Prepare(path + ".png", "texture"), image);
    Json settings = Json::Object();
    settings.Set("wrap", Json::String(WrapName(wrap))).Set("filter", Json::String(FilterName(filter)));
    WriteText(path + ".tex.json", "texture-settings", settings.Dump());
}

// The picture and its settings are already on disk when the sprites are checked, so a bad
// rectangle throws with those two files left behind.
void Output::Atlas(const std::string& path, const Image& image, const std::vector<AtlasSprite>& sprites,
                   TextureFilter filter) {
    Texture(path, image, TextureWrap::Clamp, filter);
    SpriteList(path, sprites, image.Width(), image.Height());
}

void Output::SpriteList(const std::string& path, const std::vector<AtlasSprite>& sprites, int width, int height) {
    Json list = Json::Array();
    for (const AtlasSprite& sprite : sprites) {
        // A sprite may touch the picture's edges but not cross them, and an empty one is refused.
        if (sprite.Width <= 0 || sprite.Height <= 0 || sprite.X < 0 || sprite.Y < 0 || sprite.X + sprite.Width > width ||
            sprite.Y + sprite.Height > height) {
            throw std::logic_error("sprite " + sprite.Name + " is not inside the picture of " + path);
        }
        Json entry = Json::Object();
        // Turns the y-down top edge into a y-up bottom edge: in a picture 256 high, a sprite at Y
        // 10 and 32 high gets 256 - 10 - 32 = 214.
        entry.Set("name", Json::String(sprite.Name))
            .Set("rect", Json::Numbers({static_cast<double>(sprite.X), static_cast<double>(height - sprite.Y - sprite.Height),
                                        static_cast<double>(sprite.Width), static_cast<double>(sprite.Height)}));
        list.Push(std::move(entry));
    }
    Json file = Json::Object();
    file.Set("size", Json::Numbers({static_cast<double>(width), static_cast<double>(height)})).Set("sprites", std::move(list));
    WriteText(path + ".atlas.json", "sprite-list", file.Dump());
}

void Output::Material(const std::string& path, const Json& material) {
    WriteText(path + ".mat.json", "material", material.Dump());
}

// The binary is made from the very text that is written, not from the Json value, because it holds
// that text's size and its numbers as read back. If the text is refused, the JSON file has already
// been written.
void Output::Mesh(const std::string& path, const Json& mesh) {
    const std::string text = mesh.Dump();
    WriteText(path + ".mesh.json", "mesh", text);
    WriteText(path + ".mesh.bin", "mesh-binary", MeshBinary::FromJson(text));
}

void Output::Clip(const std::string& path, const Json& clip) { WriteText(path + ".anim.json", "clip", clip.Dump()); }

void Output::Template(const std::string& path, const Json& object) {
    WriteText(path + ".template.json", "template", object.Dump());
}

// Builds the whole WAV in memory, header first, as its sizes follow from the sample count. One
// second is 22050 samples, so 44100 data bytes.
void Output::Sound(const std::string& path, const std::vector<double>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    // Length of the format chunk's body, the six fields up to "data".
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, SampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must change together with it.
    PutLittleEndian(out, SampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (const double sample : samples) {
        // The cast keeps a negative sample's two's-complement bits: -32767 is 0x8001 and goes out
        // as 01 80.
        PutLittleEndian(out, static_cast<std::uint16_t>(Sample16(sample)), 2);
    }
    WriteText(path + ".wav", "sound", out);
}

// Sorts a copy, so the text does not depend on the order in which recipes ran. The manifest
// bypasses Prepare, so it does not list itself, and the root folder must already exist.
void Output::WriteManifest() const {
    std::vector<std::pair<std::string, std::string>> files = _files;
    std::sort(files.begin(), files.end());
    std::string text;
    for (const auto& [path, kind] : files) {
        text += path + " " + kind + "\n";
    }
    std::ofstream out(_root / "ArtgenManifest.txt", std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write the manifest in " + _root.string());
    }
}

} // namespace artgen
