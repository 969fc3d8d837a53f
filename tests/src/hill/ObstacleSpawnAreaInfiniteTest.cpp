/*
 * Drives single endless spawn areas by hand, without a hill root. A case sets the spreads and
 * limits, resets the area, steps it with UpdateSpawning or TriggerRange, and reads where the next
 * trigger would fall. Positions are drawn at random, so the checks are on bounds rather than exact
 * values.
 */
#include "hill/ObstacleSpawnAreaInfinite.h"

#include "ball/Tumbix.h"
#include "src/hill/SpawnFixture.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class ObstacleSpawnAreaInfiniteTest : public SpawnFixture {
protected:
    // The spreads go in through the setup callback, while the other fields are set by the case on
    // the returned area before its reset.
    ObstacleSpawnAreaInfinite& Area(float minSpread, float maxSpread) {
        return Add<ObstacleSpawnAreaInfinite>("Endless", [=](ObstacleSpawnAreaInfinite& a) {
            a.MinSpread = minSpread;
            a.MaxSpread = maxSpread;
        });
    }
};

// Unset or crossed spreads would spawn on one z every step and never end a range.
TEST_F(ObstacleSpawnAreaInfiniteTest, BadSpreadsAreReportedAndTheAreaNeverSpawns) {
    const struct {
        float Min, Max;
    } cases[] = {{0, 0}, {-1, 4}, {5, 4}, {0, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max);
        // Cleared so that the single error expected below belongs to this pair alone.
        log.Clear();
        ObstacleSpawnAreaInfinite& area = Area(c.Min, c.Max);
        area.Initialise();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ObstacleSpawnAreaInfinite Endless: _MinSpread"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "it never spawns"));

        // An unchanged draw count shows that the area did not even pick a position, which a check
        // on spawned objects could miss.
        const auto draws = engine::Random::DrawCount();
        area.ResetForRun();
        area.UpdateSpawning();
        area.TriggerRange(0, 1000);
        EXPECT_EQ(engine::Random::DrawCount(), draws);
        EXPECT_EQ(area.NextTriggerPosition().z, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

// Next positions lie a spread apart, across the hill inside its edge gap (1.5 m for monsters,
// 0.25 m for the others), or about the ball and clamped to the same limit.
TEST_F(ObstacleSpawnAreaInfiniteTest, NextPositionsKeepTheirSpreadAndStayInsideTheHill) {
    Tumbix& ball = Add<Tumbix>("Ball");
    ball.GetTransform().SetPosition({4, 0.25f, 0});
    // The hill is 6 m half wide, so the limits are 6 - 1.5 = 4.5 and 6 - 0.25 = 5.75. With the
    // ball at x 4, offsets of -2 to 3 span 2 to 7, and whatever falls beyond 4.5 is pulled back to
    // it.
    const struct {
        const char* Name;
        bool Monster, Relative;
        float MinWidth, MaxWidth;
        float Lowest, Highest;
        bool ReachesLimit;
    } cases[] = {
        {"a monster anywhere across", true, false, 0, 0, -4.5f, 4.5f, false},
        {"another kind nearer the edge", false, false, 0, 0, -5.75f, 5.75f, false},
        {"about the ball, clamped", true, true, -2, 3, 2, 4.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ObstacleSpawnAreaInfinite& area = Area(4, 9);
        area.Criteria.Monster = c.Monster;
        area.Criteria.RelativeToTumbix = c.Relative;
        area.Criteria.MinWidthRelativeToTumbix = c.MinWidth;
        area.Criteria.MaxWidthRelativeToTumbix = c.MaxWidth;
        area.Start = 100;
        area.Initialise();
        area.ResetForRun();
        float z = 100;
        float lowest = 1e9f;
        float highest = -1e9f;
        for (int draw = 0; draw < 200; ++draw) {
            area.TriggerRange(z, 0); // one position drawn from z, nothing spawned
            const engine::Vector3& next = area.NextTriggerPosition();
            EXPECT_GE(next.z, z + 4);
            EXPECT_LE(next.z, z + 9);
            lowest = std::min(lowest, next.x);
            highest = std::max(highest, next.x);
            z = next.z;
        }
        EXPECT_GE(lowest, c.Lowest);
        EXPECT_LE(highest, c.Highest);
        // Staying inside the bounds is not enough: over 200 draws the lowest must come within half
        // a metre of its bound, so a range drawn too narrow fails.
        EXPECT_LT(lowest, c.Lowest + 0.5f);
        // Only clamping puts a draw exactly on the limit; a plain random draw practically never
        // equals it.
        EXPECT_EQ(highest == c.Highest, c.ReachesLimit);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ObstacleSpawnAreaInfiniteTest, SpawnsAheadOfTheSpawnLineUntilItsEnd) {
    const struct {
        const char* Name;
        float End;
        bool SpawnsPastTheEnd;
    } cases[] = {{"endless", ObstacleSpawnAreaInfinite::EndlessEnd, true}, {"ending at 6 m", 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ObstacleSpawnAreaInfinite& area = Area(1, 2);
        area.Start = 0;
        area.End = c.End;
        area.ResetForRun();
        for (int step = 0; step < 20; ++step) {
            area.UpdateSpawning();
        }
        // Each trigger draws the next position, so the area stops at the first one it may not use.
        const float z = area.NextTriggerPosition().z;
        // The last position used lies short of the limit and the next is at most 2 m on. With an
        // end of 6, a trigger at 5.5 and a spread of 1.8 stop the area at 7.3, inside 6 to 8.
        EXPECT_GE(z, c.SpawnsPastTheEnd ? SpawnLine : 6.0f);
        EXPECT_LE(z, c.SpawnsPastTheEnd ? SpawnLine + 2 : 8.0f);
        // One more step must change nothing, which shows that the area had settled and not merely
        // run out of steps.
        area.UpdateSpawning();
        EXPECT_EQ(area.NextTriggerPosition().z, z);
    }
}

} // namespace
} // namespace squelbo::test
