#pragma once

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "ball/TumbixShadow.h"
#include "content/HillDatabase.h"
#include "hill/CurrentHill.h"
#include "run/CurrentRunStats.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"
#include "src/content/HillFixture.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/content/TypeList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace squelbo::test {

// Calls a function in every fixed step, before the ball's (a negative priority) or after it.
class FixedStepProbe final : public engine::Component {
public:
    void OnFixedStep() override {
        if (Step) {
            Step();
        }
    }
    std::function<void()> Step;
};

// Hill 1 with the default handling, 6 m half wide, the run's controller, statistics and Quest
// rules, and a ball with its shadow at the top, stepped one fixed step (0.02 s) per frame.
class BallFixture : public ::testing::Test {
protected:
    using RunState = InGameController::State;

    BallFixture() : harness(Config()) {
        audio = engine::test::AudioRecorder::Install();
        AddHillTemplate("Hill1", [](HillDefinition& hill) {
            SmallHill(hill, 1);
            hill.HillHalfWidth = 6;
        });
        MakeHillDatabase(harness);
        harness.Build("CurrentHill", [](engine::Object& root) { root.AddComponent<CurrentHill>(); });
        harness.Build("Run", [](engine::Object& root) {
            root.AddComponent<InGameController>();
            root.AddComponent<CurrentRunStats>();
        });
        harness.Build("GameMode", [](engine::Object& root) {
            root.AddComponent<GameModeController>();
            root.AddComponent<GameModeStateQuest>();
        });
        engine::ContentStore::Instance().AddTemplate("Ball/TumbixShadow", [](engine::Object& root) {
            root.GetTransform().SetPosition({0.12f, 0, 0});
            root.AddComponent<TumbixShadow>()->SunAngle = 30;
        });
        harness.Build("Tumbix", [](engine::Object& root) {
            root.GetTransform().SetPosition({0, 0.25f, 0});
            root.AddComponent<Tumbix>()->ShadowTemplate =
                engine::ContentStore::Instance().Load<engine::Template>("Ball/TumbixShadow");
            root.AddComponent<PowerUpManager>();
        });
        harness.RunFrames(1);
    }

    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        engine::EngineConfig config = engine::test::Harness::TestConfig();
        config.FrameDelta = 0.02;
        return config;
    }

    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static InGameController& Run() { return *InGameController::Instance(); }
    static HillDefinition& Hill() { return *HillDatabase::Instance()->GetDefinitionFromID(1); }
    static TumbixHandlingParams& Handling() { return Hill().TumbixHandlingParams; }
    static engine::Transform& BallTransform() { return Ball().GetTransform(); }

    // A fresh run (its statistics cleared), rolling from the top.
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
};

} // namespace squelbo::test
