/*
 * Checks when an area for a single cast triggers and what it does with a cast that has no
 * definition. Each area is placed first, then Initialise and ResetForRun are called by hand in
 * that order. Spawned() tells that the area has used its try, not that a monster stands.
 */
#include "hill/ObstacleSpawnAreaSimple.h"

#include "monsters/HillObstacles.h"
#include "src/hill/SpawnFixture.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class ObstacleSpawnAreaSimpleTest : public SpawnFixture {
protected:
    ObstacleSpawnAreaSimpleTest() { Add<HillObstacles>("Obstacles"); }

    ObstacleSpawnAreaSimple& Area(CastId cast, float z) {
        ObstacleSpawnAreaSimple& area =
            Add<ObstacleSpawnAreaSimple>("Welcome", [&cast](ObstacleSpawnAreaSimple& a) { a.Cast = cast; });
        area.GetTransform().SetPosition({0, 0, z});
        return area;
    }
};

TEST_F(ObstacleSpawnAreaSimpleTest, AMouldWithoutADefinitionIsReportedOnceAndNeverSpawns) {
    ObstacleSpawnAreaSimple& area = Area({"Nobody", 0}, 5);
    area.Initialise();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ObstacleSpawnAreaSimple Welcome: _Cast names the mould \"Nobody\""));
    // An area at 5 is already past the spawn line, so the reset uses up its try, and the range
    // adds no second error.
    area.ResetForRun();
    area.TriggerRange(0, 10);
    EXPECT_TRUE(area.Spawned());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The comparison is strict: 12.9 triggers, exactly 13 does not.
TEST_F(ObstacleSpawnAreaSimpleTest, TriggersOnceTheSpawnLinePassesItsZ) {
    const struct {
        float Z;
        bool Spawned;
    } cases[] = {{12.9f, true}, {SpawnLine, false}, {-30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Z);
        ObstacleSpawnAreaSimple& area = Area({"Creature1A", 0}, c.Z);
        area.Initialise();
        area.ResetForRun();
        EXPECT_EQ(area.Spawned(), c.Spawned);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace squelbo::test
