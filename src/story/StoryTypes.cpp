/*
 * Ties the story components, records and one enumeration to the string names they have in the
 * content registry. The function that does so is handed to a namespace-scope constant, so it is
 * passed on during static initialisation without a call from here.
 */
#include "story/MaterialAnim.h"
#include "story/QuibStoryComponent.h"
#include "story/StoryAudio.h"
#include "story/StoryComponent.h"
#include "story/StoryController.h"
#include "story/StorySFX.h"
#include "story/TimedSpriteAnimation.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("story", [](engine::Registry& registry) {
    registry.Component<StoryController>("StoryController");
    registry.Record<TimedSpriteAnimation>("TimedSpriteAnimation");
    registry.Component<StoryComponent>("StoryComponent");
    // Names as its base the component registered just above it.
    registry.Component<QuibStoryComponent>("QuibStoryComponent").Base<StoryComponent>();
    // "enum": the type, not the member of the same name.
    registry.Enumeration<enum MaterialAnim::PropertyType>(
        {{"Color", MaterialAnim::PropertyType::Color}, {"Float", MaterialAnim::PropertyType::Float}});
    // The nested record's registry name uses a dot where C++ writes a double colon.
    registry.Record<MaterialAnim::KeyFrame>("MaterialAnim.KeyFrame");
    registry.Component<MaterialAnim>("MaterialAnim");
    registry.Record<StorySFX>("StorySFX");
    registry.Component<StoryAudio>("StoryAudio");
});

} // namespace
} // namespace squelbo
