#include "screens/FlyingGUIController.h"
#include "screens/PowerPlayGUIController.h"
#include "screens/PowerPlayGUIController_PC.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/PowerupToggle.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("screens", [](engine::Registry& registry) {
    registry.Component<FlyingGUIController>("FlyingGUIController");
    registry.Component<PowerPlayGUIController>("PowerPlayGUIController");
    registry.Component<PowerPlayGUIController_PC>("PowerPlayGUIController_PC");
    registry.Component<PowerUpPickerGUIController>("PowerUpPickerGUIController");
    registry.Component<PowerupToggle>("PowerupToggle");
    registry.Enumeration<PowerupToggle::Type>({{"Flame", PowerupToggle::Type::Flame},
                                               {"Boost", PowerupToggle::Type::Boost},
                                               {"Shrink", PowerupToggle::Type::Shrink},
                                               {"Splat", PowerupToggle::Type::Splat}});
});

} // namespace
} // namespace squelbo
