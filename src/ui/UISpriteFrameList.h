#pragma once

#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace squelbo {

// The stepping every frame-list animation shares: a widget sprite shown through a list of full
// atlas sprite names, one entry per interval, at most one change per engine frame. The first
// entry shows only after one interval, so the sprite keeps its previous name until then.
class UISpriteFrameList {
public:
    enum class Step {
        Idle,    // stopped, empty, or waiting for the interval
        Shown,   // an entry was shown and more follow
        Wrapped, // the last entry was shown and the list starts again
        Ended,   // the last entry was shown and the list stopped on it
    };

    // Finds the sprite on the owner's object the first time. Refills the names from prefix +
    // each frame when the sprite has an atlas and `current` is set; then the list plays from its
    // start. Without a sprite or atlas the list stays empty and nothing plays.
    void Rebuild(const engine::Component& owner, bool current, std::string_view prefix,
                 const std::vector<std::string>& frames);

    // Adds the unscaled frame time (widgets animate while the game is paused) and shows the
    // next entry once the interval 1 / fps has passed; fps ≤ 0 shows one entry per frame.
    Step Advance(float delta, int fps, bool repeat);

    // Shows the entry at `index` when it exists; an empty list leaves the sprite as it is, and
    // so does an entry its atlas lacks, which warns once per name.
    void Show(int index);
    // Looks the sprite up on the owner's object when it is not known yet.
    engine::WidgetSprite* FindSprite(const engine::Component& owner);

    bool Empty() const { return _count == 0; }
    int Count() const { return _count; }

    engine::Ref<engine::WidgetSprite> Sprite;
    float Delta = 0;
    int Index = 0;
    bool Stopped = true;

    // The full names in order; entries past Count() are kept storage, not frames.
    const std::vector<std::string>& SpriteNames() const { return _names; }

private:
    void WarnMissing(const engine::WidgetAtlas& atlas, const std::string& name);

    std::vector<std::string> _names;
    int _count = 0;
    std::vector<std::string> _warned;
};

} // namespace squelbo
