#pragma once

#include "engine/content/FieldList.h"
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
    std::string Name;
    engine::Rect Rect;

    template <engine::FieldListOf<WidgetAtlasSprite> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, Rect);
    }
};

// A sprite sheet: the named pixel rectangles and the material that draws them.
class WidgetAtlas : public Component {
public:
    std::vector<WidgetAtlasSprite> Sprites;
    std::string Material; // content path

    template <engine::FieldListOf<WidgetAtlas> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Sprites);
        ENGINE_FIELD(fields, Material);
    }

    void SetSprites(std::vector<WidgetAtlasSprite> sprites);
    std::optional<engine::Rect> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name).has_value(); }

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
