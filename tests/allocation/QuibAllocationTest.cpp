#include "WorldMapFromBoot.h"
#include "support/AllocationCounter.h"
#include "support/ShopSave.h"

#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "quib/HatBrim.h"
#include "quib/QuibController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace squelbo {
namespace {

// The prize machine zoomed in on the world map with its wheel, for a player with clay to spend.
class QuibAllocationTest : public test::WorldMapFromBoot {
protected:
    QuibAllocationTest() {
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(test::ShopSavePlain(1000))));
    }

    void ReachShop() {
        ReachWorldMap();
        ASSERT_NE(QuibController::Instance(), nullptr);
        QuibController::Instance()->ZoomIn();
        ASSERT_TRUE(harness.RunUntil([] { return QuibController::Instance()->CurrentState() == QuibController::State::Interactive; }, 200));
        ASSERT_NE(QuibController::Instance()->Brim(), nullptr);
    }

    // Where the main camera shows the brim's picking ring under the front tile.
    static engine::Vector3 RingUnderFront() {
        const QuibController& machine = *QuibController::Instance();
        const HatBrim& brim = *machine.Brim();
        engine::Vector3 point = brim.Tile(brim.HighlightSlot()).TileObject->GetTransform().Position();
        point.y = machine.HatBrimObject->GetTransform().Position().y;
        return engine::Camera::Main()->WorldToScreenPoint(point);
    }
};

// At rest the machine idles, picks under the resting cursor and recolours itself; while a finger
// drags the brim a few pixels either way the wheel follows without bringing a new tile in front.
// Neither allocates once warm.
TEST_F(QuibAllocationTest, InteractiveFramesAtRestAndWhileTheBrimTurnsDoNotAllocate) {
    ReachShop();
    const HatBrim& brim = *QuibController::Instance()->Brim();
    const engine::Vector3 ring = RingUnderFront();
    input->MouseMove(ring.x, ring.y);
    harness.RunFrames(10);
    {
        const test::AllocationCounter counter;
        harness.RunFrames(100);
        EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
    }

    const int front = brim.HighlightSlot();
    input->MouseMove(ring.x, ring.y);
    input->Press();
    const auto drag = [&](int frame) {
        // Six pixels either side: the wheel turns a little, never a whole tile.
        const float offset = (frame % 4 < 2 ? 6.0f : -6.0f);
        input->MouseMove(ring.x + offset, ring.y);
        harness.RunFrames(1);
    };
    for (int frame = 0; frame < 10; ++frame) {
        drag(frame);
    }
    std::size_t allocations = 0;
    std::string stacks;
    for (int frame = 0; frame < 100; ++frame) {
        // The cursor's move is the test's input, scheduled outside the count.
        const float offset = (frame % 4 < 2 ? 6.0f : -6.0f);
        input->MouseMove(ring.x + offset, ring.y);
        const test::AllocationCounter counter;
        harness.RunFrames(1);
        allocations += counter.Count();
        stacks += counter.Stacks();
    }
    EXPECT_TRUE(brim.SpinTouchOn) << "the finger is still on the brim";
    EXPECT_EQ(brim.HighlightSlot(), front);
    EXPECT_EQ(allocations, 0u) << stacks;
    input->Release();
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
