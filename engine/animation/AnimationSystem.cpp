/*
 * Reads the frame's delta once, so animations and the animators stepped after them advance by the
 * same amount.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::OnAnimationPass() {
    const float deltaTime = Time::DeltaTime();
    Animation::StepAll(deltaTime);
    Animator::StepAll(deltaTime);
}

} // namespace engine
