#pragma once

#include "engine/content/Asset.h"
#include "engine/widgets/WidgetAtlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sprites of a generated atlas picture, from the *.atlas.json the generator writes beside its
// PNG, so every atlas component that draws the picture reads the same rectangles:
//   {"size": [width, height], "sprites": [{"name": "ButtonIdle", "rect": [x, y, w, h]}, ...]}
// Rectangles are in pixels with y up from the picture's bottom row, as textures store their rows.
// Its content path is the file's without ".atlas.json", the same as its picture's.
class WidgetAtlasSpriteList final : public Asset {
public:
    static constexpr std::string_view Extension = ".atlas.json";

    WidgetAtlasSpriteList(std::string path, std::vector<WidgetAtlasSprite> sprites, int width, int height);

    // A readable file always gives a list: a damaged one has no sprites and its Problem, so the
    // atlas naming it can report it once with its own name.
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);
    static std::shared_ptr<WidgetAtlasSpriteList> Parse(std::string_view text, const std::string& itemPath);

    const std::vector<WidgetAtlasSprite>& Sprites() const { return _sprites; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Empty when the file was good; else the field at fault and why.
    const std::string& Problem() const { return _problem; }

private:
    static std::shared_ptr<WidgetAtlasSpriteList> Damaged(const std::string& itemPath, std::string problem);

    std::vector<WidgetAtlasSprite> _sprites;
    int _width = 0;
    int _height = 0;
    std::string _problem;
};

} // namespace engine
