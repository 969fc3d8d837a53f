/*
 * Looks sprites up by name, taking them from a sprite list in the content when a path is set and
 * from the inline vector otherwise. The list is read on demand and kept with the path it came
 * from, and a name index is built over whichever vector is current. Both caches are refreshed from
 * const methods, and the setters raise a version that marks the index as stale.
 */
#include "engine/widgets/WidgetAtlas.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"

#include <utility>

namespace engine {

void WidgetAtlas::SetSprites(std::vector<WidgetAtlasSprite> sprites) {
    Sprites = std::move(sprites);
    // A path left here would take precedence and hide the new inline sprites.
    SpriteList.clear();
    ++_version;
}

void WidgetAtlas::SetSpriteList(std::string path) {
    SpriteList = std::move(path);
    ++_version;
}

const std::vector<WidgetAtlasSprite>& WidgetAtlas::CurrentSprites() const {
    if (SpriteList.empty()) {
        return Sprites;
    }
    // Comparing paths also catches a SpriteList changed without its setter.
    if (_list == nullptr || _listPath != SpriteList) {
        ReadList();
    }
    return _list->Sprites();
}

const StringMap<Rect>& WidgetAtlas::Index() const {
    const std::vector<WidgetAtlasSprite>& sprites = CurrentSprites();
    // Address and count reveal a switch of source or a change in length; a replacement of equal
    // length in the same vector shows only through the version.
    if (&sprites == _indexedFrom && sprites.size() == _indexedCount && _version == _indexedVersion) {
        return _index;
    }
    _index.clear();
    // The first of a repeated name wins, as a search from the front would find it.
    for (const WidgetAtlasSprite& sprite : sprites) {
        // try_emplace leaves an existing entry alone, which is what lets the first one win.
        _index.try_emplace(sprite.Name, sprite.Rect);
    }
    _indexedFrom = &sprites;
    _indexedCount = sprites.size();
    _indexedVersion = _version;
    return _index;
}

std::optional<Rect> WidgetAtlas::Find(std::string_view name) const {
    const StringMap<Rect>& index = Index();
    const auto found = index.find(name);
    // Returns a copy of the rectangle, so the result outlives a rebuild of the index.
    return found == index.end() ? std::nullopt : std::optional<Rect>(found->second);
}

void WidgetAtlas::SetMaterial(std::string material) {
    Material = std::move(material);
    ++_version;
}

void WidgetAtlas::OnCreate() {
    // Read now, so a bad list is reported when its scene loads rather than at the first draw.
    CurrentSprites();
}

void WidgetAtlas::ReadList() const {
    // Noted before loading and kept on failure, so a bad list is reported once and not again on
    // every lookup.
    _listPath = SpriteList;
    std::shared_ptr<WidgetAtlasSpriteList> list = ContentStore::Instance().Load<WidgetAtlasSpriteList>(SpriteList);
    const std::string& atlasName = GetObject().Name();
    std::string problem;
    if (list == nullptr) {
        problem = "is not in the content (no " + SpriteList + std::string(WidgetAtlasSpriteList::Extension) + ")";
    } else if (!list->Problem().empty()) {
        problem = "can't be read: " + SpriteList + std::string(WidgetAtlasSpriteList::Extension) + ": " + list->Problem();
    }
    if (!problem.empty()) {
        Logger::Instance().Write(LogLevel::Error,
                                 "Atlas '" + atlasName + "': sprite list '" + SpriteList + "' " + problem, atlasName);
        // Empty, so every name misses as it would on an atlas without sprites.
        list = std::make_shared<WidgetAtlasSpriteList>(SpriteList, std::vector<WidgetAtlasSprite>{}, 0, 0);
    } else if (!Sprites.empty()) {
        Logger::Instance().Write(LogLevel::Warning,
                                 "Atlas '" + atlasName + "' names sprite list '" + SpriteList +
                                     "'; its inline sprites are not used",
                                 atlasName);
    }
    // Replacing the list can free the old one, so references to its sprites must not be held
    // across a read.
    _list = std::move(list);
}

void WidgetAtlas::ShareFrom(const WidgetAtlas& other) {
    if (&other == this) {
        return;
    }
    other.CurrentSprites(); // read once, by the atlas that names it
    Sprites = other.Sprites;
    SpriteList = other.SpriteList;
    // List and path are copied together; with matching paths this atlas uses the shared list and
    // does not load its own.
    _list = other._list;
    _listPath = other._listPath;
    Material = other.Material;
    // Assigning Sprites keeps the vector's address and perhaps its length, so the version is what
    // forces a new index.
    ++_version;
}

} // namespace engine
