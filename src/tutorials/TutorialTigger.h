#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string_view>
#include <vector>

namespace squelbo {

// The game events a tutorial can show or hide on. Each type stands for one or two of the game's
// static events; a handler registered for a type hears all of them.
class TutorialTigger {
public:
    enum class Type {
        PlayButtonShown = 0,
        PressPlay = 1,
        ShopButtonShown = 2,
        ShopButtonHidden = 3,
        QuibActivated = 4,
        QuibSpinnerSpun = 5,
        TapScreen = 6,
        PlayButtonHidden = 7,
        HighlightPurchasableItem = 8,
        HighlightUnpurchasableItem = 9,
        GameStarted = 10,
        FlickZoneEntered = 11,
        PowerPlayWon = 12,
        ItemPurchased = 13,
        PowerPlayLaunched = 14,
        PauseMenuShown = 15,
        QuibDeactivated = 16,
        HillCompleted = 17,
        AllHillsCompleted = 18,
        MonsterLoveUnlocked = 19,
    };
    static constexpr int TypeCount = 20;

    // The subscriptions a listener holds for the types it registered; clearing them unhooks it.
    using Hooks = std::vector<engine::ScopedConnection>;

    TutorialTigger() = delete;

    static bool IsValid(Type type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < TypeCount; }
    // Hooks the handler to the type's events, keeping the subscriptions in `hooks`. A value
    // outside the enumeration is reported against `owner` and hooks nothing.
    static void RegisterHandler(Type type, const std::function<void()>& handler, Hooks& hooks,
                                std::string_view owner = {});
    static void UnregisterHandler(Hooks& hooks) { hooks.clear(); }
};

} // namespace squelbo
