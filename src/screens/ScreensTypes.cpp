#include "screens/FlyingGUIController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("screens", [](engine::Registry& registry) {
    registry.Component<FlyingGUIController>("FlyingGUIController");
});

} // namespace
} // namespace squelbo
