/*
 * Ties tutorial trigger types to the game's static events and reads those types from JSON content.
 * Bind turns a name or a number into a Type, and RegisterHandler later subscribes a handler to the
 * events behind that type, appending the connections to the caller's Hooks. A bad name is reported
 * in Bind and becomes Unknown, which RegisterHandler passes over in silence; a bad number gets
 * through Bind and is reported by RegisterHandler.
 */
#include "tutorials/TutorialTigger.h"

#include "ball/PowerPlayLauncher.h"
#include "data/CastData.h"
#include "frontend/FrontendWorldController.h"
#include "quib/HatBrim.h"
#include "quib/QuibController.h"
#include "run/InGameController.h"
#include "screens/InGameWidgetUI.h"
#include "screens/PrizeGUIController.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/core/Log.h"

#include <optional>
#include <string>

namespace squelbo {
namespace {

// The scoped connection is kept in hooks because the handler stays subscribed only as long as that
// connection lives.
void Hook(engine::Event<>& event, const std::function<void()>& handler, TutorialTigger::Hooks& hooks) {
    hooks.push_back(event.SubscribeScoped(handler));
}

// The approach and the final moments before the boss are where a flick counts.
bool InFlickZone(InGameController::State state) {
    return state == InGameController::State::RollingApproach || state == InGameController::State::RollingFinalMoments;
}

} // namespace

void TutorialTigger::RegisterHandler(Type type, const std::function<void()>& handler, Hooks& hooks,
                                     std::string_view owner) {
    // Leaves before the switch, as an unknown name was already reported when it was read and would
    // otherwise be logged again below.
    if (type == Unknown) {
        return;
    }
    // Every case returns, so only a value that matches no enumerator, such as 21, reaches the
    // error after the switch. A new type needs its own case here or it ends up there too.
    switch (type) {
    case Type::PlayButtonShown: Hook(FrontendWorldController::FirstPlayButtonShown, handler, hooks); return;
    // Play can be pressed in the front end or in the run, so the handler hooks both events and
    // runs once for each one raised.
    case Type::PressPlay:
        Hook(FrontendWorldController::StartGamePressed, handler, hooks);
        Hook(InGameController::PlayPressedEvent, handler, hooks);
        return;
    case Type::ShopButtonShown:
        Hook(QuibController::ShopButtonShownEvent, handler, hooks);
        Hook(FrontendWorldController::NewHillSelectedEvent, handler, hooks);
        return;
    case Type::ShopButtonHidden:
        Hook(QuibController::ShopButtonHiddenEvent, handler, hooks);
        Hook(FrontendWorldController::HillAboutToBeDeselected, handler, hooks);
        return;
    case Type::QuibActivated: Hook(QuibController::QuibBecameActiveEvent, handler, hooks); return;
    case Type::QuibSpinnerSpun: Hook(HatBrim::NewHighlightChosenEvent, handler, hooks); return;
    case Type::TapScreen: Hook(TutorialDatabase::ScreenTapped, handler, hooks); return;
    case Type::PlayButtonHidden: Hook(FrontendWorldController::PlayButtonHidden, handler, hooks); return;
    case Type::HighlightPurchasableItem: Hook(QuibController::GoodHighlightEvent, handler, hooks); return;
    case Type::HighlightUnpurchasableItem: Hook(QuibController::BadHighlightEvent, handler, hooks); return;
    case Type::GameStarted: Hook(InGameController::RunStarted, handler, hooks); return;
    case Type::FlickZoneEntered: Hook(InGameController::FlickZoneEntered, handler, hooks); return;
    case Type::PowerPlayWon: Hook(PrizeGUIController::AwardedPowerPlayEvent, handler, hooks); return;
    case Type::ItemPurchased: Hook(QuibController::SuccessfulPurchaseEvent, handler, hooks); return;
    case Type::PowerPlayLaunched: Hook(PowerPlayLauncher::PowerPlayLaunched, handler, hooks); return;
    case Type::PauseMenuShown: Hook(InGameWidgetUI::PauseMenuShownEvent, handler, hooks); return;
    case Type::QuibDeactivated: Hook(QuibController::QuibBecameInactiveEvent, handler, hooks); return;
    case Type::HillCompleted: Hook(CastData::CastPurchaseCompletesHillEvent, handler, hooks); return;
    case Type::AllHillsCompleted: Hook(CastData::CastPurchaseCompletesAllHillsEvent, handler, hooks); return;
    case Type::MonsterLoveUnlocked: return; // nothing raises it
    case Type::FlickZoneLeft:
        // StateChanged passes a state but handlers take no argument, so a lambda stands between
        // them and holds its own copy of the handler. It calls the handler for any change to a
        // state outside the zone: going from RollingApproach to RollingFinalMoments is silent,
        // while a change between two outside states calls it as well.
        hooks.push_back(InGameController::StateChanged.SubscribeScoped([handler](InGameController::State state) {
            if (!InFlickZone(state)) {
                handler();
            }
        }));
        return;
    }
    engine::Logger::Instance().Write(engine::LogLevel::Error,
                                     "Tutorial trigger " + std::to_string(static_cast<int>(type)) +
                                         " is not a TutorialTigger type; it is ignored",
                                     owner);
}

} // namespace squelbo

namespace engine {

bool FieldTraits<squelbo::TutorialTigger::Type>::Bind(squelbo::TutorialTigger::Type& value, const nlohmann::json& json,
                                                      BindContext& context) {
    using Type = squelbo::TutorialTigger::Type;
    if (json.is_string()) {
        const std::string& name = json.get_ref<const std::string&>();
        const std::optional<Type> parsed = EnumNames<Type>::Parse(name);
        if (!parsed) {
            context.Error("unknown tutorial trigger '" + name + "'; it is ignored");
        }
        // An unknown name still counts as bound, with Unknown as its value, so the trigger hooks
        // nothing.
        value = parsed.value_or(squelbo::TutorialTigger::Unknown);
        return true;
    }
    // Set before the checks, so that both failing returns leave Unknown behind and not an earlier
    // value such as PlayButtonShown.
    value = squelbo::TutorialTigger::Unknown;
    int number = 0;
    if (!json.is_number_integer()) {
        return context.Mismatch("a trigger name or number", json);
    }
    if (!FieldTraits<int>::Bind(number, json, context)) {
        return false;
    }
    // The range is not checked here: 20 becomes FlickZoneLeft, 21 becomes a value without an
    // enumerator that RegisterHandler logs, and -1 equals Unknown.
    value = static_cast<Type>(number);
    return true;
}

} // namespace engine
