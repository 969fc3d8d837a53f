#pragma once

#include "story/MaterialAnim.h"
#include "story/StoryComponent.h"
#include "story/StoryController.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"

#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {

// A story the size of the world map's, made in code for counting and timing its frames: a story
// controller and eight story components of twelve clip animations each (one main clip, the rest
// of other groups, every clip moving its object), a flip-book per component, four material
// animations and twenty cues spread over the first 20 s. The main clips last `mainLength`.
struct StoryStages {
    static constexpr int Components = 8;
    static constexpr int ClipsPerComponent = 12;
    static constexpr int MaterialAnimations = 4;
    static constexpr int Cues = 20;
    static constexpr int KeysPerMaterial = 16;

    StoryController* Controller = nullptr;
    std::vector<StoryComponent*> Stages;
    std::vector<MaterialAnim*> Materials;

    StoryStages(engine::test::Harness& harness, float mainLength) {
        harness.Build("Story", [this](engine::Object& root) { Controller = root.AddComponent<StoryController>().Get(); });
        const auto sheet = std::make_shared<engine::Texture>("StorySheet", 64, 64);
        for (int c = 0; c < Components; ++c) {
            harness.Build("Stage" + std::to_string(c), [&](engine::Object& root) { Build(root, c, mainLength, sheet); });
        }
        // Away from boot a reset registers the stages and starts nothing.
        Controller->ResetForRun();
    }

    // A material animation with the benchmark's sixteen keys, on its own quad.
    static MaterialAnim& AddMaterialAnimation(engine::Object& parent, const std::string& name) {
        engine::Object* quad = engine::World::Current().CreateInert(name, &parent);
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(name));
        MaterialAnim* anim = quad->AddComponent<MaterialAnim>().Get();
        for (int k = 0; k < KeysPerMaterial; ++k) {
            const float f = static_cast<float>(k) / (KeysPerMaterial - 1);
            anim->KeyFrames.push_back({engine::Colour(f, 1 - f, 0.5f, 1), 0, static_cast<float>(k)});
        }
        return *anim;
    }

private:
    void Build(engine::Object& root, int index, float mainLength, const std::shared_ptr<engine::Texture>& sheet) {
        engine::World& world = engine::World::Current();
        StoryComponent* stage = root.AddComponent<StoryComponent>().Get();
        Stages.push_back(stage);
        const std::string suffix = std::to_string(index);
        for (int k = 0; k < ClipsPerComponent; ++k) {
            const bool main = k == 0;
            const std::string name = main ? "MainStory" + suffix : (k % 3 == 0 ? "Finalcomplete" : k % 3 == 1 ? "Intro" : "Idle") +
                                                                       std::to_string(k) + "_" + suffix;
            auto clip = std::make_shared<engine::AnimationClip>(name, name, main ? mainLength : 1.0f, engine::WrapMode::Once);
            clip->AddCurve("", "", "localPosition.x", {{0, 0}, {0.5f, 1}, {1, 0}});
            engine::Object* holder = world.CreateInert(name, &root);
            engine::Animation* animation = holder->AddComponent<engine::Animation>().Get();
            animation->PlayAutomatically = false;
            animation->Clips.push_back(clip);
        }
        engine::Object* flipBook = world.CreateInert("FlipBook" + suffix, &root);
        flipBook->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("FlipBook" + suffix));
        AnimatedSprite* sprite = flipBook->AddComponent<AnimatedSprite>().Get();
        for (const char* anim : {"Idle", "HatOut", "VeryHappy"}) {
            SpriteAnimationData data;
            data.Name = anim;
            data.Textures = {sheet};
            data.NumTilesX = 2;
            data.NumTilesY = 2;
            data.Fps = 8;
            data.StartTile = 1;
            data.EndTile = 4;
            sprite->Anims.push_back(data);
        }
        if (index < MaterialAnimations) {
            Materials.push_back(&AddMaterialAnimation(root, "Backdrop" + suffix));
        }
        // Twenty cues over the stages, a second apart, alternating between the two flip-books'
        // animations; every fifth also plays model clips of its name (none has one).
        const int perStage = Cues / Components + (index < Cues % Components ? 1 : 0);
        for (int q = 0; q < perStage; ++q) {
            const int n = index + q * Components;
            stage->SpriteAnimationTimes.push_back({static_cast<float>(n), n % 2 == 0 ? "HatOut" : "VeryHappy", n % 5 == 0});
        }
    }
};

} // namespace squelbo::test
