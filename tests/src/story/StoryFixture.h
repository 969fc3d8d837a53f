#pragma once

#include "src/data/SaveFixture.h"

#include "story/MaterialAnim.h"
#include "story/StoryComponent.h"
#include "story/StoryController.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/AnimationTestHelpers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {

// The shipped global scene (save, current hill, five hills, music) with a story controller and
// story stages made in code: each stage a story component over clip animations, each on a child
// of its own. Frames are a quarter of a second, so clip ends and cue times fall on frames.
class StoryFixture : public SaveFixture {
protected:
    static constexpr double Frame = 0.25;
    using StoryState = StoryController::State;

    struct Clip {
        std::string Name;
        float Length = 1;
    };
    // One clip animation of a stage: its clips, and whether the component is switched on.
    struct Animated {
        std::vector<Clip> Clips;
        bool Enabled = true;
        bool ObjectActive = true;
    };

    StoryFixture() {
        Start();
        harness.Build("Story", [this](engine::Object& root) { controller = root.AddComponent<StoryController>().Get(); });
    }

    StoryComponent& Stage(const std::string& name, const std::vector<Animated>& animations,
                          const std::function<void(engine::Object& root, StoryComponent&)>& more = {}) {
        StoryComponent* made = nullptr;
        harness.Build(name, [&](engine::Object& root) {
            made = root.AddComponent<StoryComponent>().Get();
            for (std::size_t i = 0; i < animations.size(); ++i) {
                engine::Object* child = harness.GetWorld().CreateInert(name + "Clips" + std::to_string(i), &root);
                child->SetActive(animations[i].ObjectActive);
                engine::Animation* animation = child->AddComponent<engine::Animation>().Get();
                animation->PlayAutomatically = false;
                animation->SetEnabled(animations[i].Enabled);
                for (const Clip& clip : animations[i].Clips) {
                    animation->Clips.push_back(engine::test::AddClip(clip.Name, clip.Length));
                }
            }
            if (more) {
                more(root, *made);
            }
        });
        return *made;
    }

    // A flip-book sprite under `parent` with one-tile animations of these names after "Idle",
    // which it starts with.
    AnimatedSprite& Sprite(engine::Object& parent, const std::string& name, std::vector<std::string> anims) {
        anims.insert(anims.begin(), "Idle");
        engine::Object* object = harness.GetWorld().CreateInert(name, &parent);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(name));
        AnimatedSprite* sprite = object->AddComponent<AnimatedSprite>().Get();
        for (const std::string& anim : anims) {
            SpriteAnimationData data;
            data.Name = anim;
            data.Textures = {sheet};
            data.NumTilesX = 1;
            data.NumTilesY = 1;
            data.Fps = 4;
            data.StartTile = 1;
            data.EndTile = 1;
            sprite->Anims.push_back(data);
        }
        return *sprite;
    }

    // A backdrop under `parent` whose own material's colour goes from black at 0 s to white at `end`.
    MaterialAnim& Backdrop(engine::Object& parent, float end) {
        engine::Object* object = harness.GetWorld().CreateInert("Backdrop", &parent);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Backdrop"));
        MaterialAnim* anim = object->AddComponent<MaterialAnim>().Get();
        anim->KeyFrames = {{engine::Colour(0, 0, 0, 1), 0, 0}, {engine::Colour(1, 1, 1, 1), 0, end}};
        return *anim;
    }

    // The reset the world map gives the controller away from boot: components register, the
    // controller runs its frames, and no sequence starts unless the completion is due.
    void Reset() { controller->ResetForRun(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            harness.SetNextDelta(Frame);
            harness.RunFrames(1);
        }
    }
    // Frames run until the controller reaches the state; -1 when it did not within the limit.
    int RunUntil(StoryState state, int limit = 200) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (controller->CurrentState() == state) {
                return frames;
            }
            Run(1);
        }
        return -1;
    }

    // The state of a grouped clip of the stage; none (a failure) when no group holds it.
    static const engine::AnimationState* ClipState(const StoryComponent& stage, const std::string& clip) {
        std::vector<const StoryComponent::Group*> groups{&stage.PreambleAnimations(), &stage.MainStoryAnimations(),
                                                          &stage.StoryCompleteAnimations()};
        for (const StoryComponent::Group& group : stage.IntroAnimations()) {
            groups.push_back(&group);
        }
        for (const StoryComponent::Group* group : groups) {
            for (const StoryComponent::AnimationAndName& entry : *group) {
                if (entry.Name == clip) {
                    return entry.State;
                }
            }
        }
        ADD_FAILURE() << "no grouped clip " << clip;
        return nullptr;
    }
    static bool ClipPlaying(const StoryComponent& stage, const std::string& clip) {
        const engine::AnimationState* state = ClipState(stage, clip);
        return state != nullptr && state->Enabled();
    }

    static SaveData& Save() { return *SaveData::Instance(); }

    StoryController* controller = nullptr;
    std::shared_ptr<engine::Texture> sheet = std::make_shared<engine::Texture>("Sheet", 16, 16);
};

} // namespace squelbo::test
