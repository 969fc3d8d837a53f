#pragma once

#include "ui/AnimatedSprite.h"
#include "ui/SpriteAnimationData.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"

#include <memory>
#include <string>
#include <vector>

namespace squelbo::bench {

// Count flip-book sprites on renderers, as a busy hill's monsters have them: a 4 x 8 sheet over
// two textures, each sprite with a walk, a bounce and a one-shot animation, half of them writing
// the tile scale as well, started at different tiles so their frames change on different frames.
class FlipBookSprites {
public:
    static constexpr int Count = 200;

    FlipBookSprites() {
        engine::TypeList::RegisterAll();
        const auto sheetA = std::make_shared<engine::Texture>("SheetA", 128, 128);
        const auto sheetB = std::make_shared<engine::Texture>("SheetB", 128, 128);
        const auto material = std::make_shared<engine::Material>("Monster");
        const auto anim = [&](std::string name, int start, int end, SpriteAnimationType type) {
            SpriteAnimationData data;
            data.Name = std::move(name);
            data.Textures = {sheetA, sheetB};
            data.NumTilesX = 4;
            data.NumTilesY = 8;
            data.Fps = 12;
            data.StartTile = start;
            data.EndTile = end;
            data.Type = type;
            return data;
        };
        for (int i = 0; i < Count; ++i) {
            _harness.Build("Monster" + std::to_string(i), [&](engine::Object& root) {
                root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
                AnimatedSprite& sprite = *root.AddComponent<AnimatedSprite>();
                sprite.ScaleInCode = i % 2 == 0;
                sprite.Anims = {anim("Walk", 1, 8, SpriteAnimationType::Loop), anim("Squash", 9, 16, SpriteAnimationType::Bounce),
                                anim("Splat", 17, 32, SpriteAnimationType::Once)};
                sprite.FirstAnimation = i % 3;
                _sprites.push_back(&sprite);
            });
        }
        _harness.RunFrames(1);
        for (int i = 0; i < Count; ++i) {
            _sprites[static_cast<std::size_t>(i)]->ShowFrame(i % 8);
            _sprites[static_cast<std::size_t>(i)]->PlayForward();
        }
    }

    // Every sprite's frame: advance and write its material.
    void Frame() {
        for (AnimatedSprite* sprite : _sprites) {
            sprite->OnFrame();
        }
    }

private:
    engine::test::Harness _harness;
    std::vector<AnimatedSprite*> _sprites;
};

} // namespace squelbo::bench
