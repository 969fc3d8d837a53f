#include "monsters/ObstacleMould.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("monsters", [](engine::Registry& registry) {
    registry.Component<ObstacleMould>("ObstacleMould");
});

} // namespace
} // namespace squelbo
