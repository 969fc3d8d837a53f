#include "story/StoryAudio.h"
#include "story/StoryController.h"
#include "story/StorySFX.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("story", [](engine::Registry& registry) {
    registry.Component<StoryController>("StoryController");
    registry.Record<StorySFX>("StorySFX");
    registry.Component<StoryAudio>("StoryAudio");
});

} // namespace
} // namespace squelbo
