/*
 * Gives the engine's content registry the front end's types under fixed string names, so that
 * content can refer to them by name. The work is one namespace-scope constant, built during static
 * initialisation, whose callback fills whichever registry it is handed.
 */
#include "frontend/DestroyIfDemoMode.h"
#include "frontend/FreeClayComponent.h"
#include "frontend/FrontendController.h"
#include "frontend/FrontendWidgetUI.h"
#include "frontend/FrontendWorldController.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "frontend/FrontendWorldHillUpgrader.h"
#include "frontend/FrontendWorldPadlock.h"
#include "frontend/GameSelectPanelController.h"
#include "frontend/LoadingPanel.h"
#include "frontend/MenuScreenController.h"
#include "frontend/ObjectAsButtonButton.h"
#include "frontend/UIGameModeLoading.h"

#include "foundation/LocalisableText.h"
#include "ui/AnimatedSprite.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIToggleButton.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

// Nothing refers to this constant by name; constructing it is what matters. Each string repeats
// its class name, and renaming one here changes the name under which the type is registered.
// Records are plain values, like the stations FrontendWorldController holds in its Hills vector,
// while components are attached to objects.
const engine::TypeList types("frontend", [](engine::Registry& registry) {
    registry.Record<ObjectAsButtonButton>("ObjectAsButtonButton");
    registry.Record<FrontendWorldPadlock>("FrontendWorldPadlock");
    registry.Record<FrontendWorldHillSelector>("FrontendWorldHillSelector");
    registry.Component<FrontendController>("FrontendController");
    registry.Component<FrontendWidgetUI>("FrontendWidgetUI");
    registry.Component<FrontendWorldController>("FrontendWorldController");
    registry.Component<FreeClayComponent>("FreeClayComponent");
    registry.Component<FrontendWorldHillUpgrader>("FrontendWorldHillUpgrader");
    registry.Component<LoadingPanel>("LoadingPanel");
    registry.Component<UIGameModeLoading>("UIGameModeLoading");
    registry.Component<GameSelectPanelController>("GameSelectPanelController");
    registry.Component<MenuScreenController>("MenuScreenController").Base<WidgetPanelController>();
    registry.Component<DestroyIfDemoMode>("DestroyIfDemoMode");
});

} // namespace
} // namespace squelbo
