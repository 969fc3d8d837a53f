/*
 * Hands the quib controller's sprites to the base component's cues, or a lasting empty list while
 * none exists.
 */
#include "story/QuibStoryComponent.h"

#include "quib/QuibController.h"

namespace squelbo {

const std::vector<engine::Ref<AnimatedSprite>>& QuibStoryComponent::SpriteAnimations() const {
    static const std::vector<engine::Ref<AnimatedSprite>> none;
    const QuibController* quib = QuibController::Instance();
    return quib == nullptr ? none : quib->SpriteAnimations();
}

} // namespace squelbo
