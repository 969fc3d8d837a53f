/*
 * Checks the cases in which Spawn hands back no obstacle, and how many errors each one logs on the
 * way, then the bounds kept by SizeRange. The spawner is called statically, so the fixture first
 * puts the obstacles and the ball it works with into the world.
 */
#include "monsters/ObstacleSpawner.h"

#include "ball/Tumbix.h"
#include "content/ObstacleCast.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstaclePoolInfo.h"
#include "monsters/SizeRange.h"
#include "src/hill/SpawnFixture.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class ObstacleSpawnerTest : public SpawnFixture {
protected:
    ObstacleSpawnerTest() {
        Add<HillObstacles>("Obstacles");
        ball = &Add<Tumbix>("Ball");
        // One frame runs with both components in place, and the log is cleared after it so that
        // set-up messages don't reach the tests.
        harness.RunFrames(1);
        log.Clear();
    }

    Tumbix* ball = nullptr;
};

// What may not spawn is skipped quietly; an unknown mould says so once (its lookup) and a
// missing instance names the mould and colour, after the registry has said it has no such pool.
TEST_F(ObstacleSpawnerTest, SpawnSkipsWhatMayOrCannotSpawn) {
    // Creature1A at z 21 lies just past this horizon. With RespectLength it is dropped quietly;
    // without it the same cast gets as far as the pool and logs two errors.
    SetHorizon(20);
    const struct {
        const char* Name;
        CastId Cast;
        float Z;
        bool RespectLength, PowerPlay;
        const char* Error; // empty: none
        int Errors;
    } cases[] = {
        {"beyond the horizon", {"Creature1A", 1}, 21, true, false, "", 0},
        {"a power-up without a power play", {"PowerPlay", 0}, 5, true, false, "", 0},
        {"an unknown mould", {"Nobody", 0}, 5, true, false, "Mould Nobody does not exist", 1},
        {"no instance", {"Creature1A", 1}, 21, false, false, "No obstacles available in pool for Creature1A colour 1", 2},
        {"a power-up in a power play", {"PowerPlay", 0}, 5, true, true,
         "No obstacles available in pool for PowerPlay colour 0", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        ball->PowerPlayActive = c.PowerPlay;
        ObstacleCast cast(c.Cast);
        EXPECT_EQ(ObstacleSpawner::Spawn({0, 0, c.Z}, cast, c.RespectLength, -1), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), c.Errors);
        if (*c.Error != '\0') {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        }
    }
}

// An empty range refuses even 0. Adding 4 and then 2 gives 2 to 4 with both ends included,
// whatever the order of adding.
TEST(SizeRangeTest, HoldsNothingUntilSizesAreAdded) {
    SizeRange range;
    EXPECT_FALSE(range.Contains(0));
    range.Add(4);
    range.Add(2);
    EXPECT_TRUE(range.Contains(2));
    EXPECT_TRUE(range.Contains(4));
    EXPECT_FALSE(range.Contains(4.5f));
    range.Clear();
    EXPECT_FALSE(range.Contains(2));
}

} // namespace
} // namespace squelbo::test
