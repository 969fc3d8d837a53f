/*
 * Each enable asks for the current hill's index into the name list and sets that name; without a
 * sprite or an index the sprite is not touched.
 */
#include "ui/UISpriteOnLevel.h"

#include "ui/UILevelIndex.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace squelbo {

void UISpriteOnLevel::OnEnable() {
    // A failed lookup is repeated at the next enable, while the flag below keeps the error to one
    // per component.
    if (!_sprite) {
        _sprite = engine::Ref<engine::WidgetSprite>(GetComponent<engine::WidgetSprite>());
    }
    engine::WidgetSprite* sprite = _sprite.Get();
    if (sprite == nullptr) {
        if (!_warnedNoSprite) {
            _warnedNoSprite = true;
            engine::LogError("UISpriteOnLevel on '" + GetObject().Name() + "': no WidgetSprite on the object to show on");
        }
        return;
    }
    if (const auto index =
            UILevelIndex::ForCurrentHill(LevelSpriteNames.size(), GetObject(), "UISpriteOnLevel", "_LevelSpriteNames")) {
        sprite->SetSpriteName(LevelSpriteNames[*index]);
    }
}

} // namespace squelbo
