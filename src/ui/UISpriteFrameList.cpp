/*
 * Rebuild joins the prefix and frames into full names and rewinds, Advance turns elapsed time into
 * steps, and Show puts one name on the sprite. They share the sprite reference, the name list and
 * the play position, so nothing plays until a Rebuild has succeeded.
 */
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
    // Emptied before the checks, so a rebuild that gives up leaves nothing to play, while Stopped,
    // Delta and Index keep their earlier values.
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
    const std::string& name = _names[static_cast<std::size_t>(index)];
    const engine::WidgetAtlas* atlas = sprite->Atlas.Get();
    if (atlas == nullptr) {
        sprite->SetSpriteName(name);
        return;
    }
    if (!atlas->Has(name)) {
        WarnMissing(*atlas, name);
        return;
    }
    // The name is known to be in the atlas, so the sprite's own check would only look again.
    sprite->SpriteName.assign(name);
}

// Once per name: a repeating list would otherwise warn in every frame.
void UISpriteFrameList::WarnMissing(const engine::WidgetAtlas& atlas, const std::string& name) {
    if (std::find(_warned.begin(), _warned.end(), name) != _warned.end()) {
        return;
    }
    _warned.push_back(name);
    engine::Logger::Instance().Write(engine::LogLevel::Warning,
                                     "Atlas '" + atlas.GetObject().Name() + "' has no sprite '" + name + "'",
                                     Sprite ? Sprite->GetObject().Name() : std::string());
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
    // Index moves on even when Show leaves the sprite alone, so a name the atlas lacks still takes
    // up its interval.
    Show(Index);
    // The remainder is carried over: at 10 fps a Delta of 0.25 shows one entry and leaves 0.15,
    // enough to show the next entry on the following frame.
    Delta = interval > 0 ? Delta - interval : 0;
    // With three entries, Index 0 and 1 return Shown; at 2 it becomes 3, and the list wraps to 0
    // or stops there until it is rewound.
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
