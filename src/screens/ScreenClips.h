#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace squelbo {

// Clip helpers for the run screens. A missing animation or clip reads as stopped and plays
// nothing, quietly: a screen waiting on a clip must never hang on content that lacks it.
class ScreenClips {
public:
    ScreenClips() = delete;

    static engine::Animation* Of(const engine::Ref<engine::Object>& object) {
        engine::Object* found = object.Get();
        return found == nullptr ? nullptr : found->GetComponent<engine::Animation>();
    }

    static engine::AnimationState* State(engine::Animation* animation, std::string_view clip) {
        return animation == nullptr ? nullptr : animation->State(clip);
    }

    static bool Play(engine::Animation* animation, std::string_view clip,
                     engine::PlayMode mode = engine::PlayMode::StopSameLayer) {
        return State(animation, clip) != nullptr && animation->Play(clip, mode);
    }
    static bool Play(const engine::Ref<engine::Object>& object, std::string_view clip) {
        return Play(Of(object), clip);
    }
    static void Queue(engine::Animation* animation, std::string_view clip) {
        if (State(animation, clip) != nullptr) {
            animation->PlayQueued(clip);
        }
    }

    static bool Playing(engine::Animation* animation, std::string_view clip) {
        const engine::AnimationState* state = State(animation, clip);
        return state != nullptr && state->Enabled();
    }
    static void SetNormalizedTime(engine::Animation* animation, std::string_view clip, float time) {
        if (engine::AnimationState* state = State(animation, clip)) {
            state->SetNormalizedTime(time);
        }
    }
    // The clip at its end, posed now.
    static void SnapToEnd(engine::Animation* animation, std::string_view clip) {
        if (engine::AnimationState* state = State(animation, clip)) {
            state->SetNormalizedTime(1);
            animation->Sample();
        }
    }
    static bool AnyPlaying(engine::Animation* animation) { return animation != nullptr && animation->IsPlaying(); }
};

} // namespace squelbo
