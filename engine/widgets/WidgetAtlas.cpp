#include "engine/widgets/WidgetAtlas.h"

#include <utility>

namespace engine {

void WidgetAtlas::SetSprites(std::vector<WidgetAtlasSprite> sprites) {
    Sprites = std::move(sprites);
    ++_version;
}

std::optional<Rect> WidgetAtlas::Find(std::string_view name) const {
    for (const WidgetAtlasSprite& sprite : Sprites) {
        if (sprite.Name == name) {
            return sprite.Rect;
        }
    }
    return std::nullopt;
}

void WidgetAtlas::SetMaterial(std::string material) {
    Material = std::move(material);
    ++_version;
}

void WidgetAtlas::ShareFrom(const WidgetAtlas& other) {
    if (&other == this) {
        return;
    }
    Sprites = other.Sprites;
    Material = other.Material;
    ++_version;
}

} // namespace engine
