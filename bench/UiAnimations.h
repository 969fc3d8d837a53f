#pragma once

#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>
#include <vector>

namespace squelbo::bench {

// Count widget sprites on one 40-sprite atlas, each playing a repeating eight-frame list at a
// rate above the 30 Hz frame rate, so every animation changes its sprite in every frame.
class UiAnimations {
public:
    static constexpr int Count = 100;

    UiAnimations() : _harness(Config()) {
        engine::WidgetAtlas* atlas = nullptr;
        _harness.Build("Atlas", [&atlas](engine::Object& root) {
            atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            std::vector<engine::WidgetAtlasSprite> sprites;
            for (const char* sheet : {"ButtonPress", "ButtonRelease", "SplatIn", "SplatOut", "Star"}) {
                for (int frame = 1; frame <= 8; ++frame) {
                    sprites.push_back({sheet + std::string("0") + std::to_string(frame), {0, 0, 64, 64}});
                }
            }
            atlas->SetSprites(std::move(sprites));
        });
        for (int i = 0; i < Count; ++i) {
            _harness.Build("Button" + std::to_string(i), [this, atlas](engine::Object& root) {
                auto sprite = root.AddComponent<engine::WidgetSprite>();
                sprite->Atlas = engine::Ref<engine::WidgetAtlas>(atlas);
                sprite->SpriteName = "Star01";
                auto animation = root.AddComponent<UISpriteAnimationOnEvent>();
                animation->Prefix = "SplatOut";
                animation->OnEnableAnimation = {{"01", "02", "03", "04", "05", "06", "07", "08"}, 60, true};
                _animations.push_back(animation.Get());
            });
        }
        // Sets the frame clock the animations read.
        _harness.RunFrames(1);
    }

    // The animations' own frame work, as the engine's frame pass calls it.
    void Step() {
        for (UISpriteAnimationOnEvent* animation : _animations) {
            animation->OnFrame();
        }
    }

    const std::string& FirstSpriteName() const {
        return _animations.front()->GetObject().GetComponent<engine::WidgetSprite>()->SpriteName;
    }

private:
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        engine::EngineConfig config = engine::test::Harness::TestConfig();
        config.FrameDelta = 1.0 / 30;
        return config;
    }

    engine::test::Harness _harness;
    std::vector<UISpriteAnimationOnEvent*> _animations;
};

} // namespace squelbo::bench
