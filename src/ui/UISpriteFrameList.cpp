#include "ui/UISpriteFrameList.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
    Stopped = false;
    Delta = 0;
    Index = 0;
}

void UISpriteFrameList::Show(int index) {
    engine::WidgetSprite* sprite = Sprite.Get();
    if (sprite == nullptr || index < 0 || index >= _count) {
        return;
    }
    sprite->SetSpriteName(_names[static_cast<std::size_t>(index)]);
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
