#include "hill/CurrentHill.h"
#include "hill/HillCollapseParams.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("hill", [](engine::Registry& registry) {
    registry.Record<HillCollapseParams>("HillCollapseParams");
    registry.Component<CurrentHill>("CurrentHill");
});

} // namespace
} // namespace squelbo
