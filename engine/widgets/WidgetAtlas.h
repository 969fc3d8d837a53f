#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/StringMap.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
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

class WidgetAtlasSpriteList;

// A sprite sheet: the named pixel rectangles and the material that draws them.
//
// The rectangles are listed inline (`Sprites`) or come from a generated sprite list
// (`SpriteList`): the content path of a *.atlas.json, which is its picture's path too, e.g.
// "GUI/Atlases/Common" for GUI/Atlases/Common.atlas.json beside GUI/Atlases/Common.png. A named
// list replaces the inline sprites. It is read on first use (creation or the first lookup,
// whichever comes first), so sprites created before their atlas still find their names. A list
// that is missing or damaged logs one error naming the atlas and the list, and leaves the atlas
// empty.
class WidgetAtlas : public Component {
public:
    std::vector<WidgetAtlasSprite> Sprites;
    std::string Material;   // content path
    std::string SpriteList; // content path; empty for the inline sprites

    template <engine::FieldListOf<WidgetAtlas> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Sprites);
        ENGINE_FIELD(fields, Material);
        ENGINE_FIELD(fields, SpriteList);
    }

    // Inline sprites; they replace a named list.
    void SetSprites(std::vector<WidgetAtlasSprite> sprites);
    void SetSpriteList(std::string path);
    std::optional<engine::Rect> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name).has_value(); }
    // What Find looks through: the named list's sprites, else the inline ones.
    const std::vector<WidgetAtlasSprite>& CurrentSprites() const;

    void SetMaterial(std::string material);

    void OnCreate() override;

    // Takes the other atlas's sprites and material, so an atlas added at run time can draw the
    // same sheet with a material of its own set afterwards.
    void ShareFrom(const WidgetAtlas& other);

    // Changes whenever the sprites or the material change, so sprites can tell when to refresh.
    std::uint64_t Version() const { return _version; }

private:
    void ReadList() const;
    const StringMap<engine::Rect>& Index() const;

    std::uint64_t _version = 0;
    // Name to rectangle, so a sprite changing frames finds its rectangle without a search. Built
    // on first use from the current sprites and again when they are another list or changed by
    // a setter (content binds `Sprites` before any look-up).
    mutable StringMap<engine::Rect> _index;
    mutable const std::vector<WidgetAtlasSprite>* _indexedFrom = nullptr;
    mutable std::size_t _indexedCount = 0;
    mutable std::uint64_t _indexedVersion = 0;
    // The list as read for `_listPath` (shared with every atlas naming it); read again when
    // SpriteList names another. Lookups are const, so the reading is a cache.
    mutable std::shared_ptr<const WidgetAtlasSpriteList> _list;
    mutable std::string _listPath;
};

} // namespace engine
