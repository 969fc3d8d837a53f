#include "screens/FlyingGUIController.h"
#include "screens/InGameWidgetUI.h"
#include "screens/MonsterLoveGUIController.h"
#include "screens/PauseGUIController.h"
#include "screens/UIHeartMatcher.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("screens", [](engine::Registry& registry) {
    registry.Component<FlyingGUIController>("FlyingGUIController");
    registry.Component<InGameWidgetUI>("InGameWidgetUI");
    registry.Component<MonsterLoveGUIController>("MonsterLoveGUIController");
    registry.Component<PauseGUIController>("PauseGUIController");
    registry.Component<UIHeartMatcher>("UIHeartMatcher");
});

} // namespace
} // namespace squelbo
