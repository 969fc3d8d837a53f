/*
 * Sorts the clips below an object into groups by words in their names, then starts, steps and ends
 * those groups on request. OnCreate fills the groups and subscribes to the controller's ready
 * event, which is how the component gets itself registered. The main and completion sequences are
 * each begun by a Play method that rewinds the shared cue counter, then stepped by the matching
 * Update method with the time since the start. Clips are only started and watched here; materials
 * and cues follow the passed time.
 */
#include "story/StoryComponent.h"

#include "content/HillDatabase.h"
#include "story/MaterialAnim.h"
#include "story/StoryController.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <string>

namespace squelbo {
namespace {

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A clip counts only while its clip animation can step it: a clip on a switched-off animation
// would never end.
bool Playing(const StoryComponent::AnimationAndName& entry) {
    const engine::Animation* animation = entry.Anim.Get();
    return animation != nullptr && animation->IsActiveAndEnabled() && entry.State != nullptr && entry.State->Enabled();
}

// An empty group counts as finished, so a component without such clips holds no sequence back.
bool AnyPlaying(const StoryComponent::Group& group) { return std::any_of(group.begin(), group.end(), Playing); }

void Play(const StoryComponent::Group& group) {
    for (const StoryComponent::AnimationAndName& entry : group) {
        engine::Animation* animation = entry.Anim.Get();
        if (animation != nullptr && animation->IsActiveAndEnabled()) {
            animation->Play(entry.Name);
        }
    }
}

} // namespace

void StoryComponent::OnCreate() {
    GroupClips();
    GetSpriteAnimations();
    // The controller is looked up when the event is raised, not here, so one that appears later or
    // replaces another still gets the component.
    _readyToStart = StoryController::StoryControllerReadyToStart.SubscribeScoped([this] {
        if (StoryController* controller = StoryController::Instance()) {
            controller->RegisterComponent(*this);
        }
    });
}

void StoryComponent::GroupClips() {
    const int hillCount = HillDatabase::NumHills();
    const HillDatabase* hills = HillDatabase::Instance();
    std::vector<std::string> introNames;
    // Names are kept by load-order index but built from the hill's ID: ID 7 at index 2 makes
    // "Intro7" clips join group 2. A missing definition leaves an empty name to keep the indexes
    // aligned.
    for (int i = 0; i < hillCount; ++i) {
        const HillDefinition* definition = hills == nullptr ? nullptr : hills->GetDefintionFromIndex(i);
        introNames.push_back(definition == nullptr ? std::string() : "Intro" + std::to_string(definition->ID));
    }
    _introAnimations.assign(static_cast<std::size_t>(hillCount), {});
    _allEngineAnimations.clear();
    for (engine::Animation* animation : GetObject().GetComponentsInChildren<engine::Animation>()) {
        _allEngineAnimations.emplace_back(animation);
        for (const auto& state : animation->States()) {
            const std::string& name = state->Name();
            const AnimationAndName entry{engine::Ref<engine::Animation>(animation), name, state.get()};
            // The name tests are independent and case-sensitive, so one clip may join several
            // groups, or none.
            if (Contains(name, "Story")) {
                _mainStoryAnimations.push_back(entry);
            }
            for (int i = 0; i < hillCount; ++i) {
                const std::string& introName = introNames[static_cast<std::size_t>(i)];
                // An empty name is found in every string, so without the first test a hill lacking
                // a definition would collect every clip. IntroX clips join all hills' groups.
                if ((!introName.empty() && Contains(name, introName)) || Contains(name, "IntroX")) {
                    _introAnimations[static_cast<std::size_t>(i)].push_back(entry);
                }
            }
            if (Contains(name, "Preamble")) {
                _preAnimations.push_back(entry);
            }
            if (Contains(name, "complete")) {
                _storyCompleteAnimations.push_back(entry);
            }
        }
    }
    _materialAnimations.clear();
    for (MaterialAnim* material : GetObject().GetComponentsInChildren<MaterialAnim>()) {
        _materialAnimations.emplace_back(material);
    }
}

const std::vector<engine::Ref<AnimatedSprite>>& StoryComponent::SpriteAnimations() const { return _spriteAnimations; }

void StoryComponent::GetSpriteAnimations() {
    _spriteAnimations.clear();
    for (AnimatedSprite* sprite : GetObject().GetComponentsInChildren<AnimatedSprite>()) {
        _spriteAnimations.emplace_back(sprite);
    }
}

void StoryComponent::PlayPreambleAnimations() { Play(_preAnimations); }

void StoryComponent::PlayIntroAnimations(int hillIndex) {
    const bool known = hillIndex >= 0 && hillIndex < static_cast<int>(_introAnimations.size());
    // An unknown index also clears the last one, so FinishedPlayingIntro waits on the preamble
    // alone and not on an earlier hill's group.
    _introIndex = known ? hillIndex : -1;
    if (known) {
        Play(_introAnimations[static_cast<std::size_t>(hillIndex)]);
    }
}

void StoryComponent::PlayStoryProper() {
    Play(_mainStoryAnimations);
    _nextSpriteAnimatiom = 0;
    _storySetToEnd = false;
}

void StoryComponent::PlayStoryComplete() {
    Play(_storyCompleteAnimations);
    _nextSpriteAnimatiom = 0;
    _storySetToEnd = false;
}

void StoryComponent::EndStory() {
    for (const AnimationAndName& entry : _mainStoryAnimations) {
        engine::Animation* animation = entry.Anim.Get();
        if (animation == nullptr) {
            continue;
        }
        // Every enabled state of the animation is moved, not just the main clips, so a clip that a
        // cue started there jumps to its end as well.
        for (const auto& state : animation->States()) {
            if (state->Enabled()) {
                state->SetNormalizedTime(1);
            }
        }
    }
    for (const engine::Ref<MaterialAnim>& material : _materialAnimations) {
        if (MaterialAnim* anim = material.Get()) {
            anim->SetToEnd();
        }
    }
    _storySetToEnd = true;
}

bool StoryComponent::PreambleFinished() const { return !AnyPlaying(_preAnimations); }

bool StoryComponent::FinishedPlayingIntro() const {
    if (AnyPlaying(_preAnimations)) {
        return false;
    }
    return _introIndex < 0 || !AnyPlaying(_introAnimations[static_cast<std::size_t>(_introIndex)]);
}

bool StoryComponent::UpdateStory(float t) {
    const bool playing = AnyPlaying(_mainStoryAnimations);
    // After EndStory the materials stand at their last keys; stepping them to t would pull them
    // back to the middle of the story.
    if (!_storySetToEnd) {
        for (const engine::Ref<MaterialAnim>& material : _materialAnimations) {
            if (MaterialAnim* anim = material.Get()) {
                anim->UpdateAnim(t);
            }
        }
    }
    FireCues(SpriteAnimationTimes, t);
    return playing;
}

bool StoryComponent::UpdateStoryComplete(float t) {
    const bool playing = AnyPlaying(_storyCompleteAnimations);
    FireCues(StoryCompleteSpriteAnimationTimes, t);
    return playing;
}

void StoryComponent::FireCues(const std::vector<TimedSpriteAnimation>& cues, float t) {
    // Several cues may fall due in one step: with times 1, 2 and 5 and t = 3 the first two play
    // and the counter stops at 2. Cues go in list order, each waiting for those before it.
    while (_nextSpriteAnimatiom < static_cast<int>(cues.size()) &&
           t >= cues[static_cast<std::size_t>(_nextSpriteAnimatiom)].Time) {
        PlayCue(cues[static_cast<std::size_t>(_nextSpriteAnimatiom)]);
        ++_nextSpriteAnimatiom;
    }
}

void StoryComponent::PlayCue(const TimedSpriteAnimation& cue) {
    // Going through the virtual getter lets a derived component redirect the cues to other
    // sprites.
    for (const engine::Ref<AnimatedSprite>& handle : SpriteAnimations()) {
        AnimatedSprite* sprite = handle.Get();
        if (sprite != nullptr && sprite->HasAnim(cue.Anim)) {
            sprite->Play(cue.Anim);
        }
    }
    if (!cue.PlayMatchingEngineAnimations) {
        return;
    }
    for (const engine::Ref<engine::Animation>& handle : _allEngineAnimations) {
        engine::Animation* animation = handle.Get();
        // Asked first, so animations without the clip stay silent.
        if (animation != nullptr && animation->State(cue.Anim) != nullptr) {
            animation->Play(cue.Anim);
        }
    }
}

} // namespace squelbo
