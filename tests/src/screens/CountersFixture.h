/*
 * Gives tests of the counter screens a loaded game world and small helpers to build widgets and
 * count what happened. Construction loads the scene, adds the run controller and the ball, runs
 * one frame and then starts recording sounds. Derived fixtures add their widgets through
 * MakeAnimated and MakeLabel, and read results through Posts and Logged. The static accessors look
 * the singletons up at each call, so they can be used once the scene is loaded.
 */
#pragma once

#include "ball/Tumbix.h"
#include "data/HillData.h"
#include "data/HillPrizeData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "src/ShippedGame.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo::test {

// The shipped global scene (save, hill 1, quest and prize lists, text table) with a run
// controller and a bare ball, frames of a tenth of a second and the sounds recorded. The
// screens' widgets are made in code, each with only what a test needs.
class CountersFixture : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config = ShippedGameConfig();
        // With a tenth of a second per frame, clip lengths turn into small frame counts: the
        // default 0.3 s clip takes three frames.
        config.FrameDelta = 0.1;
        return config;
    }

    CountersFixture() {
        EXPECT_TRUE(harness.LoadScene("Global").IsDone());
        harness.Build("InGameController", [this](engine::Object& root) { run = root.AddComponent<InGameController>().Get(); });
        harness.Build("Tumbix", [this](engine::Object& root) { ball = root.AddComponent<Tumbix>().Get(); });
        harness.RunFrames(1);
        Save().Progress.SetTutorialsOn(false);
        // Installed last, so that sounds from the scene load and the first frame do not enter the
        // counts.
        audio = engine::test::AudioRecorder::Install();
    }

    static SaveData& Save() { return *SaveData::Instance(); }
    static HillData& Hill() { return *CurrentHill::Instance()->ProgressData(); }
    static HillPrizeData& Prizes() { return *Save().Prizes.DataForHill(CurrentHill::Instance()->ID()); }

    // An object whose animation holds these clips, each `length` long, none playing.
    engine::Object& MakeAnimated(const std::string& name, std::initializer_list<std::string_view> clips, float length = 0.3f) {
        engine::Object* made = nullptr;
        harness.Build(name, [&](engine::Object& root) {
            made = &root;
            auto* animation = root.AddComponent<engine::Animation>().Get();
            animation->PlayAutomatically = false;
            for (std::string_view clip : clips) {
                // The object's name goes into the clip's first argument only; the animation plays
                // the clip by its bare name.
                animation->Clips.push_back(std::make_shared<engine::AnimationClip>(name + "/" + std::string(clip),
                                                                                   std::string(clip), length,
                                                                                   engine::WrapMode::Once));
            }
        });
        return *made;
    }

    engine::WidgetLabel& MakeLabel(const std::string& name) {
        engine::WidgetLabel* label = nullptr;
        harness.Build(name, [&label](engine::Object& root) { label = root.AddComponent<engine::WidgetLabel>().Get(); });
        return *label;
    }

    // Starts and stops of one event are counted apart: three plays and three stops give 3 for
    // either action, not 6.
    int Posts(std::string_view event, engine::AudioAction action = engine::AudioAction::Play) const {
        const auto posts = audio->Posts(event);
        return static_cast<int>(
            std::count_if(posts.begin(), posts.end(), [action](const auto& post) { return post.Action == action; }));
    }

    // Matches any part of the message, so a field name is enough to find its error.
    int Logged(engine::LogLevel level, std::string_view text) const {
        const auto entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const engine::LogEntry& entry) {
            return entry.Level == level && entry.Message.find(text) != std::string::npos;
        }));
    }

    // Constructed before the harness, so errors from the scene load are in the log too.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
    std::shared_ptr<engine::test::AudioRecorder> audio;
    InGameController* run = nullptr;
    Tumbix* ball = nullptr;
};

} // namespace squelbo::test
