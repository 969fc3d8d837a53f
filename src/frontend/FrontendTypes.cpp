#include "frontend/FrontendController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("frontend", [](engine::Registry& registry) {
    registry.Component<FrontendController>("FrontendController");
});

} // namespace
} // namespace squelbo
