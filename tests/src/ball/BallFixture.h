#pragma once

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "ball/TumbixShadow.h"
#include "content/HillDatabase.h"
#include "content/PowerupDatabase.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "run/CurrentRunStats.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"
#include "src/ShippedGame.h"
#include "src/content/HillFixture.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace squelbo::test {

// Calls a function in every fixed step, before the ball's own.
class FixedStepProbe final : public engine::Component {
public:
    void OnFixedStep() override {
        if (Step) {
            Step();
        }
    }
    std::function<void()> Step;
};

// The shipped hills (hill 1 current: 6 m half wide, the default handling), the power-ups' tuning, the run's
// controller, statistics and Quest rules, the frame's input, and the shipped ball with its
// shadow at the top, stepped one fixed step (0.02 s) per frame. With joypads on, the ball
// keeps its joypad driver.
class BallFixture : public ::testing::Test {
protected:
    using RunState = InGameController::State;

    BallFixture() : BallFixture(false) {}
    explicit BallFixture(bool joypads) : harness(Config()) {
        audio = engine::test::AudioRecorder::Install();
        input = engine::test::ScriptedInput::Attach(harness.GetEngine());
        harness.Build("Build", [joypads](engine::Object& root) {
            root.AddComponent<BuildDetails>()->UseJoypadIfAvailable = joypads;
            root.AddComponent<SquelboInput>();
        });
        MakeHillDatabase(harness);
        harness.Build("PowerupDatabase", [](engine::Object& root) { root.AddComponent<PowerupDatabase>(); });
        // The saved record gives hill 1 its length, so the run's marks lie down the hill.
        harness.Build("SaveData", [](engine::Object& root) { root.AddComponent<SaveData>(); });
        harness.Build("CurrentHill", [](engine::Object& root) { root.AddComponent<CurrentHill>(); });
        harness.Build("Run", [](engine::Object& root) {
            root.AddComponent<InGameController>();
            root.AddComponent<CurrentRunStats>();
        });
        harness.Build("GameMode", [](engine::Object& root) {
            root.AddComponent<GameModeController>();
            root.AddComponent<GameModeStateQuest>();
        });
        const auto ball = engine::ContentStore::Instance().Load<engine::Template>("Ball/Tumbix");
        engine::World::Current().Clone(*ball->Root());
        harness.RunFrames(1);
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig config = ShippedGameConfig();
        config.FrameDelta = 0.02;
        return config;
    }

    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static InGameController& Run() { return *InGameController::Instance(); }
    static HillDefinition& Hill() { return *HillDatabase::Instance()->GetDefinitionFromID(1); }
    static TumbixHandlingParams& Handling() { return Hill().TumbixHandlingParams; }
    static engine::Transform& BallTransform() { return Ball().GetTransform(); }

    // A fresh run (its statistics cleared, its rules chosen), rolling from the top.
    void StartRolling() {
        Run().SetState(RunState::ResettingForRun);
        GameModeController::Instance()->ResetForRun();
        Ball().ResetForRun();
        Ball().StartRun();
        Run().SetState(RunState::RollingTop);
    }

    void Steps(int count) { harness.RunFrames(count); }

    // The function runs in every fixed step before the ball's own.
    FixedStepProbe& BeforeBall(std::function<void()> step) {
        engine::ComponentTypeOf<FixedStepProbe>().Priority = engine::ComponentTypeOf<Tumbix>().Priority - 1;
        FixedStepProbe* probe = nullptr;
        harness.Build("Probe", [&probe](engine::Object& root) { probe = root.AddComponent<FixedStepProbe>().Get(); });
        probe->Step = std::move(step);
        return *probe;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    std::shared_ptr<engine::test::AudioRecorder> audio;
    std::shared_ptr<engine::test::ScriptedInput> input;
};

} // namespace squelbo::test
