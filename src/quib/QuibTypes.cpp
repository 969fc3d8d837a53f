/*
 * Registers this group's types with the engine by name, three as records and two as components.
 * The list is a namespace-scope object, so static initialisation builds it and no code here calls
 * it.
 */
#include "quib/HatBrim.h"
#include "quib/QuibController.h"
#include "quib/QuibInfoBoard.h"
#include "quib/QuibInfoText.h"
#include "quib/QuibMouthClayObjects.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("quib", [](engine::Registry& registry) {
    registry.Record<QuibMouthClayObjects>("QuibMouthClayObjects");
    registry.Record<QuibInfoBoard>("QuibInfoBoard");
    registry.Record<QuibInfoText>("QuibInfoText");
    registry.Component<QuibController>("QuibController");
    registry.Component<HatBrim>("HatBrim");
});

} // namespace
} // namespace squelbo
