#include "WorldMapFromBoot.h"
#include "support/AllocationCounter.h"
#include "support/HillsWithoutSpawnAreas.h"
#include "support/ScriptedPlayer.h"
#include "support/WidgetTaps.h"

#include "ball/Tumbix.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;

// The shipped run from the world map, past the quest card, with every run screen up while the
// ball rolls (the clay counter, the quest counter, the pause button, the hearts overlay's and
// the offer's listeners, the tutorials' database): once past its first metre, when the screens
// have shown what they show, a rolling frame allocates nothing. The hill spawns no monsters (a
// spawn allocates, which is the spawner's to mend) and the avalanche is held back.
class RunScreensAllocationTest : public WorldMapFromBoot {};

TEST_F(RunScreensAllocationTest, RollingFramesWithTheScreensUpDoNotAllocate) {
    engine::ContentStore::Instance().AddSceneJson("hill1", HillSceneWithoutSpawnAreas(ShippedHillScene(1)));
    const engine::ScopedConnection avalancheHeld = HoldBackTheAvalanche();
    ScriptedPlayer player{harness, *input};
    ReachWorldMap();
    ASSERT_TRUE(player.StartRunFromMap(true));
    ASSERT_TRUE(player.AwaitRoll());
    ASSERT_TRUE(harness.RunUntil([] { return Tumbix::Instance()->Progress() > 2.0f; }, 300));
    harness.RunFrames(10);
    ASSERT_TRUE(WidgetShown(FindIn("RunWidgets", "PauseButton")));
    ASSERT_TRUE(WidgetShown(FindIn("RunWidgets", "QuestCounter")));
    ASSERT_TRUE(WidgetShown(FindIn("RunWidgets", "ClayCollectedPanel")));

    std::size_t allocations = 0;
    std::string stacks;
    {
        const AllocationCounter counter;
        harness.RunFrames(100);
        allocations = counter.Count();
        stacks = counter.Stacks();
    }
    EXPECT_EQ(ScriptedPlayer::State(), RunState::RollingTop);
    EXPECT_EQ(allocations, 0u) << stacks;
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
