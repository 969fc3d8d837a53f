#pragma once

#include "engine/content/BindContext.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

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
        // The run has gone on from the cliff's approach: flying, swallowed, restarted or left.
        FlickZoneLeft = 20,
    };
    static constexpr int TypeCount = 21;
    // What a trigger name content does not know reads as; reported where it was read.
    static constexpr Type Unknown = static_cast<Type>(-1);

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

namespace engine {

// A misspelt trigger name would otherwise bind as the first type and hook the wrong event.
template <>
struct FieldTraits<squelbo::TutorialTigger::Type> : ValueFieldTraits<squelbo::TutorialTigger::Type> {
    static bool Bind(squelbo::TutorialTigger::Type& value, const nlohmann::json& json, BindContext& context);
};

} // namespace engine
