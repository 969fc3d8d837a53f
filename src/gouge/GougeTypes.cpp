#include "foundation/UpdateOrder.h"
#include "gouge/Gouge.h"
#include "gouge/GougeInput.h"
#include "gouge/GougeSectionCollider.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("gouge", [](engine::Registry& registry) {
    registry.Component<Gouge>("Gouge");
    registry.Component<GougeInput>("GougeInput").Priority(UpdateOrder::GougeInput);
    registry.Component<GougeSectionCollider>("GougeSectionCollider");
});

} // namespace
} // namespace squelbo
