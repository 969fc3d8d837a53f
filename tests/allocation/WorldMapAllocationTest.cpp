#include "WorldMapFromBoot.h"
#include "support/AllocationCounter.h"

#include "frontend/FrontendWorldController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace squelbo {
namespace {

// The world map as the game shows it after start-up, waiting for the player to choose a hill:
// its frames pick the 3-D button under the cursor and drive the front station's buttons.
class WorldMapAllocationTest : public test::WorldMapFromBoot {};

// The cursor rests on the front station's play button, then on the sky beside the island, and
// back: the button highlights and pops out with its sounds and flip-books, the ray hits or
// misses, and none of it allocates once each has happened once.
TEST_F(WorldMapAllocationTest, HillSelectionFramesWithTheCursorOnAndOffAButtonDoNotAllocate) {
    ReachWorldMap();
    const FrontendWorldController& map = *FrontendWorldController::Instance();
    ASSERT_EQ(map.CurrentState(), FrontendWorldController::State::HillSelection);
    const engine::Object* button = harness.GetWorld().Find("Hill1PlayButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    const engine::Vector3 over = engine::Camera::Main()->WorldToScreenPoint(button->GetTransform().Position());
    // High in the sky, above the island.
    const engine::Vector3 off{0.5f * static_cast<float>(engine::Screen::Width()),
                              0.95f * static_cast<float>(engine::Screen::Height()), 0};
    const auto rest = [&](const engine::Vector3& at, int frames) {
        input->MouseMove(at.x, at.y);
        harness.RunFrames(frames);
    };
    // Once over and off, so that the firsts (the flip-books' clips, the sounds) are behind.
    rest(over, 10);
    rest(off, 10);

    std::size_t allocations = 0;
    std::string stacks;
    const ObjectAsButtonButton& play = map.Hills.front().PlayButton;
    for (const bool onButton : {true, false, true, false}) {
        const engine::Vector3& at = onButton ? over : off;
        // The move is scheduled before the count: it is the test's input, not the game's frame.
        input->MouseMove(at.x, at.y);
        {
            const test::AllocationCounter counter;
            harness.RunFrames(25);
            allocations += counter.Count();
            stacks += counter.Stacks();
        }
        EXPECT_EQ(play.CurrentState == ObjectAsButtonButton::State::Highlight, onButton);
    }
    EXPECT_EQ(map.CurrentState(), FrontendWorldController::State::HillSelection);
    EXPECT_EQ(allocations, 0u) << stacks;
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
