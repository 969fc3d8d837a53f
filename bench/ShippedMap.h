#pragma once

#include "src/ShippedGame.h"

#include "frontend/FrontendController.h"
#include "frontend/FrontendWorldController.h"
#include "shell/MetaGameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <functional>
#include <memory>
#include <string>

namespace squelbo::bench {

// The shipped game headless from "Boot" on a screen of the size given, started up until the
// world map runs and waits for the player to choose a hill. `install` runs on the engine before
// the first frame (a desktop backend, say) and may refuse. Tutorials are off, so no hint shows
// over the map. Ready() says whether it got there.
class MapFromBoot {
public:
    explicit MapFromBoot(int width = 1280, int height = 720, const std::function<bool(engine::Engine&)>& install = {})
        : _harness(Config(width, height)), _input(engine::test::ScriptedInput::Attach(_harness.GetEngine())) {
        _ready = (!install || install(_harness.GetEngine())) && Start();
        // Start-up's lines are not what is measured.
        _log.Clear();
    }

    bool Ready() const { return _ready; }
    engine::test::Harness& Harness() { return _harness; }
    engine::test::ScriptedInput& Input() { return *_input; }
    static FrontendWorldController& Map() { return *FrontendWorldController::Instance(); }

    // Where the map's camera shows the object named, or the middle of the screen without one.
    engine::Vector3 ScreenPointOf(const std::string& name) {
        const engine::Object* object = _harness.GetWorld().Find(name);
        if (object == nullptr || engine::Camera::Main() == nullptr) {
            return {};
        }
        return engine::Camera::Main()->WorldToScreenPoint(object->GetTransform().Position());
    }

    // Moves the cursor there and lets a frame take it in.
    void RestCursor(const engine::Vector3& at) {
        _input->MouseMove(at.x, at.y);
        _harness.RunFrames(1);
    }

private:
    static engine::EngineConfig Config(int width, int height) {
        engine::EngineConfig config = ShippedGameConfig();
        config.FirstScene = "Boot";
        config.ScreenWidth = width;
        config.ScreenHeight = height;
        return config;
    }

    bool Start() {
        const auto onMap = [] { return FrontEndRunning() && FrontendWorldController::Instance() != nullptr; };
        return _harness.RunUntil(onMap, 600) && engine::Camera::Main() != nullptr &&
               Map().CurrentState() == FrontendWorldController::State::HillSelection;
    }

    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    engine::ScopedConnection _tutorialsSkipped = SkipTutorials();
    std::shared_ptr<engine::test::ScriptedInput> _input;
    bool _ready = false;
};

} // namespace squelbo::bench
