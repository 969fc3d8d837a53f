/*
 * Enters the run-screen types in the engine's content registry under string names. One constant
 * list, labelled "screens", is built with a callback that receives the registry and makes one call
 * per type. Classes go in as components or as records, and the power-up kinds go in as an
 * enumeration. The list sits in an unnamed namespace and no other code here refers to it, so
 * constructing it is what puts the callback in the engine's hands.
 */
#include "screens/ClayCounterGUIController.h"
#include "screens/FlyingGUIController.h"
#include "screens/InGameWidgetUI.h"
#include "screens/MonsterLoveGUIController.h"
#include "screens/PauseGUIController.h"
#include "screens/PowerPlayGUIController.h"
#include "screens/PowerPlayGUIController_PC.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/PowerupToggle.h"
#include "screens/PrizeGUIController.h"
#include "screens/QuestCounterGUIController.h"
#include "screens/QuestGUIController.h"
#include "screens/UIHeartMatcher.h"

#include "foundation/LocalisableText.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UISpriteAnimationControlled.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/animation/Animation.h"
#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/WidgetLabel.h"

namespace squelbo {
namespace {

const engine::TypeList types("screens", [](engine::Registry& registry) {
    registry.Component<FlyingGUIController>("FlyingGUIController");
    registry.Component<InGameWidgetUI>("InGameWidgetUI");
    registry.Component<MonsterLoveGUIController>("MonsterLoveGUIController");
    registry.Component<PauseGUIController>("PauseGUIController");
    registry.Component<UIHeartMatcher>("UIHeartMatcher");
    // The prize, clay counter and quest controllers are entered as records, while the similarly
    // named QuestCounterGUIController below is a component.
    registry.Record<PrizeGUIController>("PrizeGUIController");
    registry.Record<ClayCounterGUIController>("ClayCounterGUIController");
    registry.Record<QuestGUIController>("QuestGUIController");
    registry.Component<QuestCounterGUIController>("QuestCounterGUIController");
    registry.Component<PowerPlayGUIController>("PowerPlayGUIController");
    registry.Component<PowerPlayGUIController_PC>("PowerPlayGUIController_PC");
    registry.Component<PowerUpPickerGUIController>("PowerUpPickerGUIController");
    registry.Component<PowerupToggle>("PowerupToggle");
    // Each name is paired with its enumerator outright, so the mapping does not lean on numeric
    // values; a new kind needs its own pair here to have a name.
    registry.Enumeration<PowerupToggle::Type>({{"Flame", PowerupToggle::Type::Flame},
                                               {"Boost", PowerupToggle::Type::Boost},
                                               {"Shrink", PowerupToggle::Type::Shrink},
                                               {"Splat", PowerupToggle::Type::Splat}});
});

} // namespace
} // namespace squelbo
