#include "src/ball/BallFixture.h"
#include "support/AllocationCounter.h"

#include "gouge/GougeInput.h"

#include "engine/input/InputNames.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace squelbo {
namespace {

// Once the ball rolls, steered by a joypad under the shipped camera rig, its frames allocate
// nothing: the input, the ball's fixed steps, the gouge input's and the camera's.
class RollingAllocationTest : public test::BallFixture {
protected:
    RollingAllocationTest() : BallFixture(true) {}
};

TEST_F(RollingAllocationTest, RollingFramesDoNotAllocate) {
    harness.Build("GougeInput", [](engine::Object& root) { root.AddComponent<GougeInput>(); });
    const auto rig = engine::ContentStore::Instance().Load<engine::Template>("Scenes/Shared/CameraRig");
    engine::World::Current().Clone(*rig->Root());
    input->ConnectJoypad("Pad");
    input->SetAxis(std::string(engine::AxisHorizontal), 0.3f);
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
    EXPECT_GT(Ball().Progress(), 1.0f);
    EXPECT_GT(BallTransform().Position().x, 0.5f) << "steered";
    EXPECT_EQ(CurrentRunStats::Instance()->Stats().TotalBounced(), 0) << "no curb in the way";
    EXPECT_EQ(allocations, 0u) << stacks;
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
