/*
 * Compares, late in each frame, the offset listed for the parent's sprite with the one already
 * applied, and moves the object by the difference.
 */
#include "ui/UIOffsetOnSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace squelbo {

void UIOffsetOnSprite::OnLateFrame() {
    // The search is repeated each frame until a sprite is found, so one added later is picked up.
    if (!_sprite) {
        const engine::Object* parent = GetObject().Parent();
        _sprite = engine::Ref<engine::WidgetSprite>(parent != nullptr ? parent->GetComponent<engine::WidgetSprite>() : nullptr);
    }
    const engine::WidgetSprite* sprite = _sprite.Get();
    if (sprite == nullptr) {
        if (!_warnedNoSprite) {
            _warnedNoSprite = true;
            engine::LogError("UIOffsetOnSprite on '" + GetObject().Name() + "': no WidgetSprite on the parent to follow");
        }
        return;
    }
    const engine::Vector3 offset = OffsetFor(sprite->SpriteName);
    if (offset == _applied) {
        return;
    }
    // Only the change moves it, so whatever else places the object keeps its say.
    engine::Transform& transform = GetTransform();
    // Going from an offset of y -4 to y -6 moves the object by -2; a sprite not listed then moves
    // it back by 6.
    transform.SetLocalPosition(transform.LocalPosition() + offset - _applied);
    _applied = offset;
}

engine::Vector3 UIOffsetOnSprite::OffsetFor(std::string_view spriteName) const {
    // The first match wins if a name is listed twice.
    for (const SpriteOffset& entry : Offsets) {
        if (entry.SpriteName == spriteName) {
            return entry.Offset;
        }
    }
    return {};
}

} // namespace squelbo
