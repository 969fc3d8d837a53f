/*
 * Gives one sprite its own colour by swapping in a private atlas and a private copy of the
 * material. The first UseColour call builds that atlas and picks a store path; each call then
 * copies the current material, colours the copy, stores it at that path and points the atlas at
 * it. OnDestroy takes the stored copy out again.
 */
#include "content/UISpriteHSVColourer.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>

namespace squelbo {

namespace {

// Adds the name of the owning object, so a warning can be traced to the sprite it concerns.
void Warn(const engine::Component& component, const std::string& message) {
    engine::Logger::Instance().Write(engine::LogLevel::Warning, message, component.GetObject().Name());
}

// The serial is shared by all colourers and only goes up, so no two get the same path and
// overwrite each other's material.
std::string NextMaterialPath() {
    static std::uint64_t serial = 0;
    return "Generated/UISpriteHSVColourer/" + std::to_string(++serial);
}

} // namespace

void UISpriteHSVColourer::OnCreate() {
    // A sprite set in content wins; otherwise the one on the same object is used.
    if (!UISprite) {
        UISprite = GetComponent<engine::WidgetSprite>();
    }
}

// The coloured copy belongs to this colourer alone.
void UISpriteHSVColourer::OnDestroy() {
    // The path stays empty until a private atlas is made, so a colourer that was never used
    // removes nothing.
    if (!_materialPath.empty()) {
        engine::ContentStore::Instance().RemoveItem(_materialPath);
    }
}

void UISpriteHSVColourer::UseColour(const HSVColour& colour) {
    engine::WidgetAtlas* atlas = ColouredAtlas();
    if (atlas == nullptr) {
        return;
    }
    engine::ContentStore& store = engine::ContentStore::Instance();
    // After the first colour the atlas names this colourer's own copy, so later calls start from
    // the last coloured material, not the shared one.
    const std::shared_ptr<engine::Material> current = store.Load<engine::Material>(atlas->Material);
    if (current == nullptr) {
        Warn(*this, "UISpriteHSVColourer: atlas material '" + atlas->Material + "' not found");
        return;
    }
    // The loaded material may be in use by other sprites, so the colour goes on a copy.
    auto coloured = std::make_shared<engine::Material>(*current);
    colour.UseOnHSVMaterial(*coloured);
    // Adding at the same path drops the copy made by the previous call.
    store.AddItem(_materialPath, std::move(coloured));
    atlas->SetMaterial(_materialPath);
}

std::shared_ptr<engine::Material> UISpriteHSVColourer::SourceMaterial() const {
    const engine::WidgetAtlas* atlas = _colouredAtlas.Get();
    if (atlas == nullptr) {
        // Before OnCreate has run UISprite may still be unset, so the sprite is looked up here
        // without storing it. Unlike UseColour, this creates no atlas.
        const engine::WidgetSprite* sprite = UISprite ? UISprite.Get() : GetComponent<engine::WidgetSprite>();
        atlas = sprite != nullptr ? sprite->Atlas.Get() : nullptr;
    }
    return atlas != nullptr ? engine::ContentStore::Instance().Load<engine::Material>(atlas->Material) : nullptr;
}

engine::WidgetAtlas* UISpriteHSVColourer::ColouredAtlas() {
    // The private atlas is made once and reused by every later call.
    if (engine::WidgetAtlas* own = _colouredAtlas.Get()) {
        return own;
    }
    engine::WidgetSprite* sprite = UISprite.Get();
    const engine::WidgetAtlas* shared = sprite != nullptr ? sprite->Atlas.Get() : nullptr;
    if (shared == nullptr) {
        Warn(*this, "UISpriteHSVColourer has no sprite atlas to colour");
        return nullptr;
    }
    engine::Ref<engine::WidgetAtlas> own = GetObject().AddComponent<engine::WidgetAtlas>();
    // Filled from the shared atlas before the sprite is switched over, so the sprite keeps its
    // images and only the material changes later.
    own->ShareFrom(*shared);
    sprite->SetAtlas(own.Get());
    _colouredAtlas = own;
    _materialPath = NextMaterialPath();
    return own.Get();
}

} // namespace squelbo
