/*
 * Gives the engine a type list named "data" whose callback registers SaveData as a component.
 */
#include "data/SaveData.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("data", [](engine::Registry& registry) {
    registry.Component<SaveData>("SaveData");
});

} // namespace
} // namespace squelbo
