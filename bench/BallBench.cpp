#include "ShippedScene.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/HillDatabase.h"
#include "content/PowerupDatabase.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputNames.h"
#include "engine/test/Harness.h"
#include "engine/test/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace squelbo;
using bench::CloneShipped;

// The shipped hills, ball and camera rig, rolling down hill 1 steered a little right by a
// joypad, 20 s into the run.
class RollingRun {
public:
    RollingRun() : _harness(bench::ShippedSceneConfig()), _input(engine::test::ScriptedInput::Attach(_harness.GetEngine())) {
        _harness.Build("Databases", [](engine::Object& root) {
            root.AddComponent<BuildDetails>()->UseJoypadIfAvailable = true;
            root.AddComponent<SquelboInput>();
            root.AddComponent<HillDatabase>();
            root.AddComponent<PowerupDatabase>();
            // The saved record gives hill 1 its length, so the run's marks lie down the hill
            // and the run stays on the open hill.
            root.AddComponent<SaveData>();
            root.AddComponent<CurrentHill>();
            root.AddComponent<InGameController>();
            root.AddComponent<GameModeController>();
            root.AddComponent<GameModeStateQuest>();
        });
        _input->ConnectJoypad("Pad");
        _input->SetAxis(std::string(engine::AxisHorizontal), 0.16f);
        CloneShipped("Ball/Tumbix");
        CloneShipped("Scenes/Shared/CameraRig");
        _harness.RunFrames(1);
        InGameController::Instance()->SetState(InGameController::State::ResettingForRun);
        GameModeController::Instance()->ResetForRun();
        Ball().ResetForRun();
        Ball().StartRun();
        InGameController::Instance()->SetState(InGameController::State::RollingTop);
        _harness.RunFrames(1000);
    }

    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static CameraDirector& Director() { return *CameraDirector::Instance(); }

private:
    engine::test::Harness _harness;
    std::shared_ptr<engine::test::ScriptedInput> _input;
};

// Calls made outside the frame loop see the fixed step's clock, as the loop's own would.
class InFixedStep {
public:
    InFixedStep() { engine::Time::Current().InFixedStep = true; }
    ~InFixedStep() { engine::Time::Current().InFixedStep = false; }
};

// The ball's fixed steps, with `nowAndThen` called every `every` steps.
template <class NowAndThen>
void StepBall(benchmark::State& state, int every, NowAndThen nowAndThen) {
    Tumbix& ball = RollingRun::Ball();
    int steps = 0;
    for (auto _ : state) {
        ball.OnFixedStep();
        if (++steps == every) {
            steps = 0;
            nowAndThen();
        }
    }
    benchmark::DoNotOptimize(ball.Progress());
}

// Flicked as hard as it goes, into the final moments.
void FullFlick() {
    InGameController& controller = *InGameController::Instance();
    controller.SetState(InGameController::State::RollingApproach);
    RollingRun::Ball().DoFlick(1);
    controller.SetState(InGameController::State::RollingFinalMoments);
}

void TumbixFixedStep(benchmark::State& state) {
    RollingRun run;
    const InFixedStep clock;
    engine::Transform& transform = RollingRun::Ball().GetTransform();
    // Back to the centre line now and then, so that the steered ball never meets the curb.
    StepBall(state, 256, [&transform] {
        const engine::Vector3 at = transform.Position();
        transform.SetPosition({0, at.y, at.z});
    });
}
BENCHMARK(TumbixFixedStep);

// Past the gouge cap in the final moments, a full flick's streaks turned to the camera each
// step; back before the boss's line now and then so that the run at it goes on.
void TumbixFinalMomentsStep(benchmark::State& state) {
    RollingRun run;
    FullFlick();
    const InFixedStep clock;
    engine::Transform& transform = RollingRun::Ball().GetTransform();
    const float start = CurrentHill::Instance()->GougeCapProgress() + 1;
    transform.SetPosition({0.3f, transform.Position().y, start});
    StepBall(state, 256, [&transform, start] {
        const engine::Vector3 at = transform.Position();
        transform.SetPosition({at.x, at.y, start});
    });
}
BENCHMARK(TumbixFinalMomentsStep);

// The flight of a full flick with its trail and flame; taken off again before it lands.
void TumbixFlyingStep(benchmark::State& state) {
    RollingRun run;
    FullFlick();
    InGameController& controller = *InGameController::Instance();
    controller.SetState(InGameController::State::Flying);
    const InFixedStep clock;
    StepBall(state, 160, [&controller] { controller.SetState(InGameController::State::Flying); });
}
BENCHMARK(TumbixFlyingStep);

void CameraDirectorDoUpdate(benchmark::State& state) {
    RollingRun run;
    const InFixedStep clock;
    CameraDirector& director = RollingRun::Director();
    for (auto _ : state) {
        director.DoUpdate();
    }
    benchmark::DoNotOptimize(director.FingerPrintScale());
}
BENCHMARK(CameraDirectorDoUpdate);

// The three rays of the screen's edges, after every frame.
void CameraScreenEdges(benchmark::State& state) {
    RollingRun run;
    CameraDirector& director = RollingRun::Director();
    for (auto _ : state) {
        director.OnLateFrame();
    }
    benchmark::DoNotOptimize(CameraDirector::ScreenTop());
}
BENCHMARK(CameraScreenEdges);

// The power-ups' fixed step with the flame, the shrink and the splat finger all counting down;
// each restarts once a second has gone, so that none runs out.
void PowerUpManagerFixedStep(benchmark::State& state) {
    RollingRun run;
    const InFixedStep clock;
    PowerUpManager& powerUps = *RollingRun::Ball().PowerUps();
    powerUps.FlameOn();
    powerUps.SquashOn();
    powerUps.SplatFingerOn();
    for (auto _ : state) {
        powerUps.OnFixedStep();
        if (powerUps.SplatFingerCountDown < 7) {
            powerUps.FlameCountDown = powerUps.SquashCountDown = powerUps.SplatFingerCountDown = 8;
        }
    }
    benchmark::DoNotOptimize(powerUps.SquashVisuals);
}
BENCHMARK(PowerUpManagerFixedStep);

// What the rolling step asks of the power-ups, with the flame on.
void PowerUpManagerFlameEffects(benchmark::State& state) {
    RollingRun run;
    PowerUpManager& powerUps = *RollingRun::Ball().PowerUps();
    powerUps.FlameOn();
    float speed = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(powerUps.GetAcceleration(speed));
        benchmark::DoNotOptimize(powerUps.GetMaxSpeed(speed));
        benchmark::DoNotOptimize(powerUps.GiveClay({0, speed}));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PowerUpManagerFlameEffects);

// A pill's random pick, with only the splat finger allowed so that nothing is cloned.
void PowerUpManagerActivateRandomPowerup(benchmark::State& state) {
    RollingRun run;
    PowerUpManager& powerUps = *RollingRun::Ball().PowerUps();
    for (const auto index : {PowerUpManager::FlameIndex, PowerUpManager::BoostIndex, PowerUpManager::ShrinkIndex}) {
        powerUps.SetAvailable(index, false);
    }
    for (auto _ : state) {
        powerUps.ActivateRandomPowerup();
    }
    benchmark::DoNotOptimize(powerUps.SplatFingerCountDown);
}
BENCHMARK(PowerUpManagerActivateRandomPowerup);

} // namespace
