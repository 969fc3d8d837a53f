#include "story/StoryController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("story", [](engine::Registry& registry) {
    registry.Component<StoryController>("StoryController");
});

} // namespace
} // namespace squelbo
