#pragma once

#include "story/StoryComponent.h"

namespace squelbo {

// A story component whose cues drive the prize machine's flip-books instead of its own.
class QuibStoryComponent final : public StoryComponent {
public:
    const std::vector<engine::Ref<AnimatedSprite>>& SpriteAnimations() const override;
};

} // namespace squelbo
