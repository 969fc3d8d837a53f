/*
 * Registers the run's component types, and the names of the run controller's states, with the
 * engine's content registry. The work sits in a lambda held by a file-level constant, so nothing
 * here is called by name from elsewhere. The states go in first, then the components, and a type
 * that extends another listed kind names its base so the registry knows the link.
 */
#include "run/BestScoreSignPost.h"
#include "run/CurrentQuest.h"
#include "run/CurrentRunStats.h"
#include "run/EnableOnState.h"
#include "run/EndScreen.h"
#include "run/GameModeController.h"
#include "run/GameModeState.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameAssets.h"
#include "run/InGameController.h"
#include "run/NextPrizeSignPost.h"
#include "run/Score.h"
#include "run/SquashedAmount.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

#include <string>
#include <utility>
#include <vector>

namespace squelbo {
namespace {

void RegisterRunStates(engine::Registry& registry) {
    using State = InGameController::State;
    std::vector<std::pair<std::string, State>> names;
    // The loop walks plain numbers, so it relies on the states running without gaps from
    // NotStarted, 0, to Quib, 12. A state added after Quib would get no name here.
    for (int value = static_cast<int>(State::NotStarted); value <= static_cast<int>(State::Quib); ++value) {
        const auto state = static_cast<State>(value);
        names.emplace_back(InGameController::StateName(state), state);
    }
    registry.Enumeration<State>(std::move(names));
}

const engine::TypeList types("run", [](engine::Registry& registry) {
    RegisterRunStates(registry);
    registry.Component<CurrentRunStats>("CurrentRunStats");
    registry.Component<CurrentQuest>("CurrentQuest");
    registry.Component<GameStatTextObject>("GameStatTextObject");
    registry.Component<BestScoreSignPost>("BestScoreSignPost").Base<GameStatTextObject>();
    registry.Component<NextPrizeSignPost>("NextPrizeSignPost").Base<GameStatTextObject>();
    registry.Component<EnableOnState>("EnableOnState");
    registry.Component<InGameAssets>("InGameAssets");
    registry.Component<InGameController>("InGameController");
    registry.Component<GameModeController>("GameModeController");
    // GameModeState has no component entry of its own in this list; it appears just as the base of
    // the two modes.
    registry.Component<GameModeStateQuest>("GameModeStateQuest").Base<GameModeState>();
    registry.Component<GameModeStateMonsterLove>("GameModeStateMonsterLove").Base<GameModeState>();
    // The end of a run and its floating numbers.
    registry.Component<EndScreen>("EndScreen");
    registry.Component<Score>("Score");
    registry.Component<SquashedAmount>("SquashedAmount");
});

} // namespace
} // namespace squelbo
