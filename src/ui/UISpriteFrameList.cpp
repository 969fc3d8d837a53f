#include "ui/UISpriteFrameList.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cstddef>

namespace squelbo {

engine::WidgetSprite* UISpriteFrameList::FindSprite(const engine::Component& owner) {
    if (!Sprite) {
        Sprite = engine::Ref<engine::WidgetSprite>(owner.GetObject().GetComponent<engine::WidgetSprite>());
    }
    return Sprite.Get();
}

void UISpriteFrameList::Rebuild(const engine::Component& owner, bool current, std::string_view prefix,
                                const std::vector<std::string>& frames) {
    const engine::WidgetSprite* sprite = FindSprite(owner);
    _count = 0;
    if (sprite == nullptr || !sprite->Atlas || !current) {
        return;
    }
    // Strings are kept between rebuilds so a replayed animation reuses their storage.
    if (_names.size() < frames.size()) {
        _names.resize(frames.size());
    }
    for (const std::string& frame : frames) {
        std::string& name = _names[static_cast<std::size_t>(_count++)];
        name.assign(prefix);
        name.append(frame);
    }
    _checked = false;
    Stopped = false;
    Delta = 0;
    Index = 0;
}

void UISpriteFrameList::CheckAtlas(const engine::WidgetAtlas* atlas) {
    _checked = true;
    _checkedAtlas = atlas;
    _checkedVersion = atlas != nullptr ? atlas->Version() : 0;
    _inAtlas.assign(static_cast<std::size_t>(_count), 1);
    if (atlas == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(_count); ++i) {
        if (atlas->Has(_names[i])) {
            continue;
        }
        _inAtlas[i] = 0;
        // Once per name: a repeating list would otherwise warn in every frame.
        if (std::find(_warned.begin(), _warned.end(), _names[i]) == _warned.end()) {
            _warned.push_back(_names[i]);
            engine::Logger::Instance().Write(engine::LogLevel::Warning,
                                             "Atlas '" + atlas->GetObject().Name() + "' has no sprite '" + _names[i] + "'",
                                             Sprite ? Sprite->GetObject().Name() : std::string());
        }
    }
}

void UISpriteFrameList::Show(int index) {
    engine::WidgetSprite* sprite = Sprite.Get();
    if (sprite == nullptr || index < 0 || index >= _count) {
        return;
    }
    const engine::WidgetAtlas* atlas = sprite->Atlas.Get();
    if (!_checked || atlas != _checkedAtlas || (atlas != nullptr && atlas->Version() != _checkedVersion)) {
        CheckAtlas(atlas);
    }
    if (_inAtlas[static_cast<std::size_t>(index)] == 0) {
        return;
    }
    // The name is known to be in this atlas, so the sprite's own look-up would only repeat it.
    sprite->SpriteName.assign(_names[static_cast<std::size_t>(index)]);
}

UISpriteFrameList::Step UISpriteFrameList::Advance(float delta, int fps, bool repeat) {
    if (Stopped || _count == 0) {
        return Step::Idle;
    }
    Delta += delta;
    const float interval = fps > 0 ? 1.0f / static_cast<float>(fps) : 0.0f;
    if (!(Delta > interval) && interval > 0) {
        return Step::Idle;
    }
    Show(Index);
    Delta = interval > 0 ? Delta - interval : 0;
    if (++Index < _count) {
        return Step::Shown;
    }
    if (repeat) {
        Index = 0;
        return Step::Wrapped;
    }
    Stopped = true;
    return Step::Ended;
}

} // namespace squelbo
