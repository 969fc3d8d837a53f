#pragma once

#include "hill/CurrentHill.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {

// Frames of a tenth of a second and one atlas holding every sprite name the widget animation
// tests show; a sprite starts on "Idle", so an unchanged sprite is easy to tell.
class WidgetAnimationFixture : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        engine::EngineConfig config = engine::test::Harness::TestConfig();
        config.FrameDelta = 0.1;
        return config;
    }

    WidgetAnimationFixture() {
        harness.Build("Atlas", [this](engine::Object& root) {
            atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            std::vector<engine::WidgetAtlasSprite> sprites;
            for (const char* name : {"Idle", "On", "Off", "Lv1", "Lv2"}) {
                sprites.push_back({name, {0, 0, 8, 8}});
            }
            for (const char* prefix : {"A", "B", "C", "E", "P", "R", "HillOne", "HillTwo"}) {
                for (int frame = 1; frame <= 4; ++frame) {
                    sprites.push_back({prefix + std::to_string(frame), {0, 0, 8, 8}});
                }
            }
            atlas->SetSprites(std::move(sprites));
        });
    }

    // An object with a widget sprite on "Idle" (on the atlas unless told otherwise) and then
    // the component under test, set up by `setup` before it is created.
    template <class T>
    T& MakeAnimated(const std::string& name, const std::function<void(T&)>& setup, bool withAtlas = true) {
        T* made = nullptr;
        harness.Build(name, [&](engine::Object& root) {
            sprite = root.AddComponent<engine::WidgetSprite>().Get();
            if (withAtlas) {
                sprite->Atlas = engine::Ref<engine::WidgetAtlas>(atlas);
            }
            sprite->SpriteName = "Idle";
            made = root.AddComponent<T>().Get();
            setup(*made);
        });
        return *made;
    }

    // The sprite's name after each of `count` frames.
    std::vector<std::string> NamesOverFrames(int count) {
        std::vector<std::string> names;
        for (int frame = 0; frame < count; ++frame) {
            harness.RunFrames(1);
            names.push_back(sprite->SpriteName);
        }
        return names;
    }

    // A current hill of this id, or none for 0.
    void MakeHill(int id) {
        if (id == 0) {
            return;
        }
        harness.Build("Hill", [](engine::Object& root) { root.AddComponent<CurrentHill>(); });
        CurrentHill::Instance()->SetID(id);
    }

    engine::test::Harness harness{Config()};
    engine::test::LogCapture log;
    engine::WidgetAtlas* atlas = nullptr;
    engine::WidgetSprite* sprite = nullptr; // of the last object made
};

// Frame suffixes "1" .. "<count>", shown after a prefix.
inline std::vector<std::string> FrameNames(int count) {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= count; ++frame) {
        frames.push_back(std::to_string(frame));
    }
    return frames;
}

} // namespace squelbo::test
