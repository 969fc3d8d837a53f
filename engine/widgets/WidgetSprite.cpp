#include "engine/widgets/WidgetSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <utility>

namespace engine {

void WidgetSprite::SetAtlas(WidgetAtlas* atlas) {
    _Atlas = Ref<WidgetAtlas>(atlas);
    CheckSprite();
}

void WidgetSprite::SetSpriteName(std::string name) {
    _SpriteName = std::move(name);
    CheckSprite();
}

std::optional<Rect> WidgetSprite::SpriteRect() const {
    const WidgetAtlas* atlas = _Atlas.Get();
    return atlas == nullptr ? std::nullopt : atlas->Find(_SpriteName);
}

void WidgetSprite::OnCreate() { CheckSprite(); }

void WidgetSprite::CheckSprite() {
    const WidgetAtlas* atlas = _Atlas.Get();
    // No atlas or no name yet is an ordinary state while a sprite is being set up.
    if (atlas == nullptr || _SpriteName.empty() || atlas->Has(_SpriteName)) {
        return;
    }
    if (atlas == _warnedAtlas && _SpriteName == _warnedName) {
        return;
    }
    _warnedAtlas = atlas;
    _warnedName = _SpriteName;
    Logger::Instance().Write(LogLevel::Warning,
                             "Atlas '" + atlas->GetObject().Name() + "' has no sprite '" + _SpriteName + "'",
                             GetObject().Name());
}

} // namespace engine
