#include "engine/widgets/WidgetAtlas.h"

#include <utility>

namespace engine {

void WidgetAtlas::SetSprites(std::vector<WidgetAtlasSprite> sprites) {
    _Sprites = std::move(sprites);
    ++_version;
}

std::optional<Rect> WidgetAtlas::Find(std::string_view name) const {
    for (const WidgetAtlasSprite& sprite : _Sprites) {
        if (sprite._Name == name) {
            return sprite._Rect;
        }
    }
    return std::nullopt;
}

void WidgetAtlas::SetMaterial(std::string material) {
    _Material = std::move(material);
    ++_version;
}

void WidgetAtlas::ShareFrom(const WidgetAtlas& other) {
    if (&other == this) {
        return;
    }
    _Sprites = other._Sprites;
    _Material = other._Material;
    ++_version;
}

} // namespace engine
