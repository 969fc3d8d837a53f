/*
 * Registers the gouge's component types with the engine under their names.
 */
#include "foundation/UpdateOrder.h"
#include "gouge/Gouge.h"
#include "gouge/GougeCollider.h"
#include "gouge/GougeInput.h"
#include "gouge/GougeLightDirection.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeRender.h"
#include "gouge/GougeSectionCollider.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

// Nothing refers to this object by name; constructing it is what hands over the lambda, so it must
// be linked into the program.
const engine::TypeList types("gouge", [](engine::Registry& registry) {
    registry.Component<Gouge>("Gouge");
    registry.Component<GougeCollider>("GougeCollider");
    // The one component here given an explicit priority.
    registry.Component<GougeInput>("GougeInput").Priority(UpdateOrder::GougeInput);
    registry.Component<GougeLightDirection>("GougeLightDirection");
    registry.Component<GougeManager>("GougeManager");
    registry.Component<GougeRender>("GougeRender");
    registry.Component<GougeSectionCollider>("GougeSectionCollider");
});

} // namespace
} // namespace squelbo
