#pragma once

#include "story/TimedSpriteAnimation.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationState;
} // namespace engine

namespace squelbo {

class AnimatedSprite;
class MaterialAnim;

// Holds the clips, material animations and timed flip-book cues of the story sequences below it,
// grouped by their clips' names when it is created, and plays them for the story controller.
class StoryComponent : public engine::Component {
public:
    // One clip of a group: the clip animation and the clip's name.
    struct AnimationAndName {
        engine::Ref<engine::Animation> Anim;
        std::string Name;
        // The clip's state, kept so the per-frame checks need no name lookup; read only while
        // Anim is alive, which owns it.
        engine::AnimationState* State = nullptr;
    };
    using Group = std::vector<AnimationAndName>;

    std::vector<TimedSpriteAnimation> SpriteAnimationTimes;
    std::vector<TimedSpriteAnimation> StoryCompleteSpriteAnimationTimes;

    template <engine::FieldListOf<StoryComponent> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SpriteAnimationTimes);
        ENGINE_FIELD(fields, StoryCompleteSpriteAnimationTimes);
    }

    void OnCreate() override;

    // The flip-book sprites the cues play.
    virtual const std::vector<engine::Ref<AnimatedSprite>>& SpriteAnimations() const;
    // Gathers the flip-book sprites below the component.
    void GetSpriteAnimations();

    void PlayPreambleAnimations();
    // The intro group of the hill at that load-order index; an index without a group plays nothing.
    void PlayIntroAnimations(int hillIndex);
    // The main group, the cues rewound.
    void PlayStoryProper();
    // The story-complete group, the cues rewound.
    void PlayStoryComplete();
    // Puts the main clips and material animations at their ends.
    void EndStory();

    bool PreambleFinished() const;
    bool FinishedPlayingIntro() const;
    // Steps the main story to time t; true while a main clip still plays.
    bool UpdateStory(float t);
    bool UpdateStoryComplete(float t);

    const Group& PreambleAnimations() const { return _preAnimations; }
    const Group& MainStoryAnimations() const { return _mainStoryAnimations; }
    const std::vector<Group>& IntroAnimations() const { return _introAnimations; }
    const Group& StoryCompleteAnimations() const { return _storyCompleteAnimations; }
    const std::vector<engine::Ref<MaterialAnim>>& MaterialAnimations() const { return _materialAnimations; }
    bool StorySetToEnd() const { return _storySetToEnd; }

private:
    void GroupClips();
    void FireCues(const std::vector<TimedSpriteAnimation>& cues, float t);
    void PlayCue(const TimedSpriteAnimation& cue);

    std::vector<engine::Ref<engine::Animation>> _allEngineAnimations;
    Group _mainStoryAnimations;
    std::vector<engine::Ref<MaterialAnim>> _materialAnimations;
    std::vector<engine::Ref<AnimatedSprite>> _spriteAnimations;
    std::vector<Group> _introAnimations; // one per hill, in load order
    Group _preAnimations;
    Group _storyCompleteAnimations;
    int _introIndex = -1;                // the intro group last played
    int _nextSpriteAnimatiom = 0;
    bool _storySetToEnd = false;
    engine::ScopedConnection _readyToStart;
};

} // namespace squelbo
