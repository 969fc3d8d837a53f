#include "src/ball/BallFixture.h"
#include "support/AllocationCounter.h"

#include "camera/CameraDirector.h"
#include "gouge/GougeInput.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace squelbo {
namespace {

// Once the ball rolls, its fixed steps, the camera's and the gouge input's allocate nothing.
class RollingAllocationTest : public test::BallFixture {};

TEST_F(RollingAllocationTest, RollingStepsDoNotAllocate) {
    harness.Build("GougeInput", [](engine::Object& root) { root.AddComponent<GougeInput>(); });
    harness.Build("CameraRig", [](engine::Object& root) {
        engine::Object* camera = engine::World::Current().CreateInert("MainCamera", &root);
        camera->AddComponent<engine::Camera>()->SetMain(true);
        CameraDirector& director = *camera->AddComponent<CameraDirector>();
        director.HillTopCams = {{{50, 0, 0}, {0, 0, -9}, 45, true}, {{50, 0, 0}, {0, 0, -12}, 45, true}};
        director.HorizonCams = director.FinalMomentsCams = director.FlyingSideCams = director.ShowResultsCams =
            director.HillTopCams;
    });
    harness.RunFrames(1);
    StartRolling();
    harness.RunFrames(10);

    std::size_t allocations = 0;
    std::string stacks;
    {
        const test::AllocationCounter counter;
        harness.RunFrames(100);
        allocations = counter.Count();
        stacks = counter.Stacks();
    }
    EXPECT_GT(Ball().Progress(), 3.0f);
    EXPECT_EQ(allocations, 0u) << stacks;
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
