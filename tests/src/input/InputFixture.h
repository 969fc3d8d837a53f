#pragma once

#include "foundation/BuildDetails.h"
#include "input/SquelboInput.h"
#include "run/InGameController.h"
#include "src/ShippedGame.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace squelbo::test {

// The game's types with a scripted device, a fixed frame of 0.05 s and no scene: each test
// builds the input components and the run they need.
class InputFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.05f;

    InputFixture() : harness(Config()) {}

    static engine::EngineConfig Config() {
        engine::EngineConfig config = ShippedGameConfig();
        config.FrameDelta = FrameTime;
        return config;
    }

    template <class T>
    T& Make(const std::string& name, const std::function<void(T&)>& setUp = {}) {
        T* made = nullptr;
        harness.Build(name, [&](engine::Object& root) {
            made = root.AddComponent<T>().Get();
            if (setUp) {
                setUp(*made);
            }
        });
        return *made;
    }

    SquelboInput& MakeInput() { return Make<SquelboInput>("Input"); }

    void MakeBuildDetails(bool useJoypad) {
        Make<BuildDetails>("BuildDetails", [useJoypad](BuildDetails& build) { build.UseJoypadIfAvailable = useJoypad; });
    }

    // The run controller closes down at its start, so the state is set after that.
    InGameController& MakeRun(InGameController::State state) {
        InGameController& run = Make<InGameController>("InGameController");
        harness.RunFrames(1);
        run.SetState(state);
        return run;
    }

    // A main camera 10 m up and 10 m back, looking down at 45 degrees: the screen's centre
    // sees the origin.
    engine::Camera& MakeCamera(float pitch = 45) {
        engine::Camera& camera = Make<engine::Camera>("MainCamera", [](engine::Camera& made) { made.SetMain(true); });
        camera.GetTransform().SetPosition({0, 10, -10});
        camera.GetTransform().SetEulerAngles({pitch, 0, 0});
        return camera;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    std::shared_ptr<engine::test::ScriptedInput> script = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

} // namespace squelbo::test
