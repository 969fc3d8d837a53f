#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One named picture of an atlas, by its pixel rectangle in the atlas texture.
struct WidgetAtlasSprite {
    std::string _Name;
    Rect _Rect;
};

// A sprite sheet: the named pixel rectangles and the material that draws them.
class WidgetAtlas : public Component {
public:
    std::vector<WidgetAtlasSprite> _Sprites;
    std::string _Material; // content path

    const std::vector<WidgetAtlasSprite>& Sprites() const { return _Sprites; }
    void SetSprites(std::vector<WidgetAtlasSprite> sprites);
    std::optional<Rect> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name).has_value(); }

    const std::string& Material() const { return _Material; }
    void SetMaterial(std::string material);

    // Takes the other atlas's sprites and material, so an atlas added at run time can draw the
    // same sheet with a material of its own set afterwards.
    void ShareFrom(const WidgetAtlas& other);

    // Changes whenever the sprites or the material change, so sprites can tell when to refresh.
    std::uint64_t Version() const { return _version; }

private:
    std::uint64_t _version = 0;
};

} // namespace engine
