#include "run/CurrentRunStats.h"
#include "run/GameModeController.h"
#include "run/GameModeState.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("run", [](engine::Registry& registry) {
    registry.Component<CurrentRunStats>("CurrentRunStats");
    registry.Component<InGameController>("InGameController");
    registry.Component<GameModeController>("GameModeController");
    registry.Component<GameModeStateQuest>("GameModeStateQuest").Base<GameModeState>();
    registry.Component<GameModeStateMonsterLove>("GameModeStateMonsterLove").Base<GameModeState>();
});

} // namespace
} // namespace squelbo
