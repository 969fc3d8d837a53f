#include "run/CurrentRunStats.h"
#include "run/InGameController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("run", [](engine::Registry& registry) {
    registry.Component<CurrentRunStats>("CurrentRunStats");
    registry.Component<InGameController>("InGameController");
});

} // namespace
} // namespace squelbo
