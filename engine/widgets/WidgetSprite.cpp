/*
 * Ties a widget to a named atlas rectangle, looked up anew on each SpriteRect call. Creation and
 * both setters end in CheckSprite, which only logs: a missing name is kept and SpriteRect returns
 * nothing for it.
 */
#include "engine/widgets/WidgetSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <string>


namespace engine {

void WidgetSprite::SetAtlas(WidgetAtlas* atlas) {
    Atlas = Ref<WidgetAtlas>(atlas);
    CheckSprite();
}

void WidgetSprite::SetSpriteName(std::string_view name) {
    if (name == SpriteName) {
        return;
    }
    SpriteName.assign(name);
    CheckSprite();
}

std::optional<Rect> WidgetSprite::SpriteRect() const {
    const WidgetAtlas* atlas = Atlas.Get();
    return atlas == nullptr ? std::nullopt : atlas->Find(SpriteName);
}

void WidgetSprite::OnCreate() { CheckSprite(); }

void WidgetSprite::CheckSprite() {
    const WidgetAtlas* atlas = Atlas.Get();
    // No atlas or no name yet is an ordinary state while a sprite is being set up.
    if (atlas == nullptr || SpriteName.empty() || atlas->Has(SpriteName)) {
        return;
    }
    // Only the latest pair is remembered, so alternating between two missing names warns at each
    // change. The kept atlas pointer is compared, never followed.
    if (atlas == _warnedAtlas && SpriteName == _warnedName) {
        return;
    }
    _warnedAtlas = atlas;
    _warnedName = SpriteName;
    Logger::Instance().Write(LogLevel::Warning,
                             "Atlas '" + atlas->GetObject().Name() + "' has no sprite '" + SpriteName + "'",
                             GetObject().Name());
}

} // namespace engine
