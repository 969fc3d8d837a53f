#pragma once

#include "src/ShippedGame.h"

#include "ball/Tumbix.h"
#include "frontend/FrontendController.h"
#include "frontend/FrontendWorldController.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "shell/MetaGameController.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace squelbo::bench {

// The shipped game headless from "Boot", played as a player starts a run: the world map's Play
// button and the Adventure button tapped through the scripted input, then the loading panel,
// until hill 1 rolls, with tutorials off. Ready() says whether it got there.
class RunFromBoot {
public:
    RunFromBoot() : _harness(Config()), _input(engine::test::ScriptedInput::Attach(_harness.GetEngine())) {
        _ready = Start();
        // Start-up's lines are not what is measured.
        _log.Clear();
    }

    bool Ready() const { return _ready; }
    engine::test::Harness& Harness() { return _harness; }
    engine::test::ScriptedInput& Input() { return *_input; }
    static bool Rolling() {
        const InGameController* run = InGameController::Instance();
        return run != nullptr && run->CurrentState() == InGameController::State::RollingTop;
    }

private:
    static engine::EngineConfig Config() {
        engine::EngineConfig config = ShippedGameConfig();
        config.FirstScene = "Boot";
        return config;
    }

    bool Start() {
        if (!_harness.RunUntil(FrontEndRunning, 600)) {
            return false;
        }
        FrontendWorldController* map = FrontendWorldController::Instance();
        const FrontendWorldHillSelector* station = map != nullptr ? map->SelectedHill() : nullptr;
        const engine::Object* play = station != nullptr ? station->PlayButton.ButtonObject.Get() : nullptr;
        if (play == nullptr || engine::Camera::Main() == nullptr) {
            return false;
        }
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(play->GetTransform().Position());
        _input->Tap(point.x, point.y);
        // The mode choice takes input once its buttons have slid in.
        const auto choiceShown = [] {
            const WidgetPanelManager* panels = WidgetPanelManager::Instance();
            return panels->TopPanel() != nullptr && panels->TopPanel() == panels->ModeChoicePanel.Get() &&
                   panels->CurrentState() == WidgetPanelManager::State::Idle;
        };
        if (!_harness.RunUntil(choiceShown, 60)) {
            return false;
        }
        // The Adventure button, 200 widget units left of the centre of the 1280 x 720 screen.
        _input->Tap(440.0f, 360.0f);
        // The flow reaches InGame as the quest card comes up, and saves as it hides the loading
        // panel; the card's Continue then lets the ball roll.
        const auto inGame = [] { return MetaGameController::Instance()->CurrentState() == MetaGameController::State::InGame; };
        if (!_harness.RunUntil(inGame, 600)) {
            return false;
        }
        const auto rolling = [] {
            if (Rolling()) {
                return true;
            }
            UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Continue);
            return false;
        };
        return _harness.RunUntil(rolling, 120) && Tumbix::Instance() != nullptr;
    }

    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    engine::ScopedConnection _tutorialsSkipped = SkipTutorials();
    std::shared_ptr<engine::test::ScriptedInput> _input;
    bool _ready = false;
};

// Times whole frames of a rolling run, one frame an iteration, with `frame` wrapped round each
// (so that a caller can count what it does). The frames come from the first 40 s of the roll,
// the whole of the hill's top: a run that has rolled that long, or has left RollingTop, is
// replaced by a fresh one outside the timing.
template <typename Frame>
void TimeRollingFrames(benchmark::State& state, Frame&& frame) {
    constexpr int FramesPerRun = 1200;
    auto run = std::make_unique<RunFromBoot>();
    int frames = 0;
    for (auto _ : state) {
        if (frames == FramesPerRun || !RunFromBoot::Rolling()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<RunFromBoot>();
            frames = 0;
            state.ResumeTiming();
        }
        if (!run->Ready()) {
            state.SkipWithError("the run did not start rolling");
            break;
        }
        frame([&run] { run->Harness().RunFrames(1); });
        ++frames;
    }
}

} // namespace squelbo::bench
