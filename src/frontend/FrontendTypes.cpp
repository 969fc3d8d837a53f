#include "frontend/FrontendController.h"
#include "frontend/FrontendWorldController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("frontend", [](engine::Registry& registry) {
    registry.Component<FrontendController>("FrontendController");
    registry.Component<FrontendWorldController>("FrontendWorldController");
});

} // namespace
} // namespace squelbo
