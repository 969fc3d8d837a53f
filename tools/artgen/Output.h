#pragma once

#include "Image.h"
#include "Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

// A named rectangle of an atlas picture, in pixels with y down from its top row, as painted.
struct AtlasSprite {
    std::string Name;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// Where recipes write: a folder laid out as assets/, and the manifest of what was written.
// Paths are content paths without extension ("Ball/Meshes/Tumbix"), as scenes name them.
class Output {
public:
    explicit Output(std::filesystem::path root) : _root(std::move(root)) {}

    // The picture (8-bit RGBA PNG, no time chunk) and its sampling settings (*.tex.json).
    void Texture(const std::string& path, const Image& image, TextureWrap wrap, TextureFilter filter);
    // An atlas picture (clamped) with its sprite list (*.atlas.json) at the same path. The list
    // gives rectangles with y up from the bottom row, as the engine stores texture rows.
    void Atlas(const std::string& path, const Image& image, const std::vector<AtlasSprite>& sprites,
               TextureFilter filter);
    // A sprite list alone, for a `width` by `height` picture written elsewhere: another atlas
    // drawing the same picture through a material of its own.
    void SpriteList(const std::string& path, const std::vector<AtlasSprite>& sprites, int width, int height);
    void Material(const std::string& path, const Json& material);
    // The mesh file (*.mesh.json) and its compact twin (*.mesh.bin), which the game loads first.
    void Mesh(const std::string& path, const Json& mesh);
    // An animation clip (*.anim.json).
    void Clip(const std::string& path, const Json& clip);
    // An object tree the game clones (*.template.json).
    void Template(const std::string& path, const Json& object);
    // 16-bit PCM, mono, at SampleRate; samples in [-1, 1].
    void Sound(const std::string& path, const std::vector<double>& samples);
    // ArtgenManifest.txt: one "path kind" line per file, sorted by path.
    void WriteManifest() const;

    static constexpr int SampleRate = 22050;

private:
    std::filesystem::path Prepare(const std::string& relativePath, const std::string& kind);
    void WriteText(const std::string& relativePath, const std::string& kind, const std::string& text);

    std::filesystem::path _root;
    std::vector<std::pair<std::string, std::string>> _files;
};

} // namespace artgen
