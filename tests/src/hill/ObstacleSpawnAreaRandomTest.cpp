/*
 * Checks how a row-spawning area fits its band to the hill, spaces its rows, moves its trigger
 * point and reports bad settings. An area gets its fields before its first frame, and where
 * start-up matters one frame runs before anything is read. The tests then call ResetForRun and
 * UpdateSpawning by hand. These areas are given no spawners, so the moved trigger point is the
 * trace a laid row leaves. Hill width, game mode and horizon are shared state, written again for
 * each case that depends on them.
 */
#include "hill/ObstacleSpawnAreaRandom.h"

#include "src/hill/SpawnFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class ObstacleSpawnAreaRandomTest : public SpawnFixture {
protected:
    // An area started by a frame, as one loaded with a scene is before the hill's first reset.
    ObstacleSpawnAreaRandom& Started(const std::function<void(ObstacleSpawnAreaRandom&)>& fill) {
        ObstacleSpawnAreaRandom& area = Add<ObstacleSpawnAreaRandom>("Area", fill);
        // The fitting of the edges and the checks of the fields show only after this frame, so the
        // fields must be filled before it.
        harness.RunFrames(1);
        return area;
    }
};

// With a half width of 6 the band may use -5 to 5, a metre in from either side. A band that sticks
// out but is narrow enough is shifted whole: 2 to 8 is 6 wide and becomes -1 to 5, so 3 sections
// are 2 wide each. A band of -10 to 10 is wider than the room and is cut to it.
TEST_F(ObstacleSpawnAreaRandomTest, BandIsFittedInsideTheHillAndCutIntoSections) {
    const struct {
        const char* Name;
        float HalfWidth, Left, Right;
        int Sections;
        float FittedLeft, FittedRight, WidthPerSection;
    } cases[] = {
        {"wider than the hill", 6, -10, 10, 4, -5, 5, 2.5f},
        {"beyond the right edge: shifted left", 6, 2, 8, 3, -1, 5, 2},
        {"beyond the left edge: shifted right", 6, -8, -6, 2, -5, -3, 1},
        {"edges given the wrong way round", 6, 8, 2, 3, -1, 5, 2},
        {"inside", 6, -3, 1, 2, -3, 1, 2},
        {"a hill without a half width keeps the band", 0, 2, 8, 3, 2, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Hill1().HillHalfWidth = c.HalfWidth;
        const ObstacleSpawnAreaRandom& area = Started([&c](ObstacleSpawnAreaRandom& a) {
            a.LeftEdge = c.Left;
            a.RightEdge = c.Right;
            a.NumberOfSections = c.Sections;
        });
        EXPECT_FLOAT_EQ(area.LeftEdge, c.FittedLeft);
        EXPECT_FLOAT_EQ(area.RightEdge, c.FittedRight);
        EXPECT_FLOAT_EQ(area.WidthPerSection(), c.WidthPerSection);
    }
    // Swapped edges and bands that are too wide are put right without a word in the log.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// A setting above 0 wins over the length. With 0 or -1 the length counts with its fraction
// dropped, but never as less than 1: 7.9 gives 7, while 0.5 would give 0 and becomes 1. A spacing
// of 0 would leave the trigger point standing still.
TEST_F(ObstacleSpawnAreaRandomTest, RowsAreSpacedByTheSettingOrElseByTheLength) {
    const struct {
        float Length;
        int Setting;
        int Spacing;
    } cases[] = {{0.5f, -1, 1}, {7.9f, -1, 7}, {7.9f, 0, 7}, {1, -1, 1}, {0, 0, 1}, {3, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.Length << ", setting " << c.Setting);
        ObstacleSpawnAreaRandom& area = Add<ObstacleSpawnAreaRandom>("Area");
        area.Length = c.Length;
        area.SetDistBetweenSpawns(c.Setting);
        EXPECT_EQ(area.DistBetweenSpawns(), c.Spacing);
    }
}

// Rows are laid while the trigger point lies ahead of the spawn line, one per step, until the
// area's end or the horizon.
TEST_F(ObstacleSpawnAreaRandomTest, OneRowPerStepUntilTheEndTheHorizonOrTheSpawnLine) {
    // Passing the horizon parks the trigger point at the largest float, which no spawn line
    // reaches, so later steps do nothing. Passing the end distance leaves it where it is.
    constexpr float Ended = std::numeric_limits<float>::max();
    const struct {
        const char* Name;
        GameModeType Mode;
        float Start, End, Horizon;
        float AfterReset, AfterStep, AfterSecondStep;
    } cases[] = {
        {"catching up from behind the camera", GameModeType::Quest, -20, 100, 110, -15, -10, -5},
        {"stops at the spawn line", GameModeType::Quest, 5, 100, 110, 10, 15, 15},
        {"stops after its end", GameModeType::Quest, 0, 5, 110, 5, 10, 10},
        {"not started before the spawn line", GameModeType::Quest, 13, 100, 110, 13, 13, 13},
        {"beyond the horizon: ended", GameModeType::Quest, 0, 10000, 7, 5, Ended, Ended},
        {"a start beyond the horizon never spawns", GameModeType::Quest, 9, 10000, 7, Ended, Ended, Ended},
        {"no horizon in MonsterLove", GameModeType::MonsterLove, 0, 10000, 7, 5, 10, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetMode(c.Mode);
        // Mode and horizon must be set before the reset, which already compares the start with the
        // horizon: a start of 9 with the horizon at 7 is finished at once.
        SetHorizon(c.Horizon);
        ObstacleSpawnAreaRandom& area = Started([&c](ObstacleSpawnAreaRandom& a) {
            a.StartDistance = c.Start;
            a.EndDistance = c.End;
            a.NumberOfSections = 2;
            a.Length = 5;
        });
        // The reset lays the first row itself, so a start of -20 reads -15 before any
        // UpdateSpawning. With an end of 5 the row at 5 is still laid and the point rests at 10.
        area.ResetForRun();
        EXPECT_EQ(area.CurrentTriggerPoint(), c.AfterReset);
        area.UpdateSpawning();
        EXPECT_EQ(area.CurrentTriggerPoint(), c.AfterStep);
        area.UpdateSpawning();
        EXPECT_EQ(area.CurrentTriggerPoint(), c.AfterSecondStep);
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(ObstacleSpawnAreaRandomTest, BadSectionsOrLengthAreReportedOnce) {
    ObstacleSpawnAreaRandom& noSections = Started([](ObstacleSpawnAreaRandom& a) {
        a.NumberOfSections = 0;
        a.StartDistance = 0;
        a.EndDistance = 100;
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ObstacleSpawnAreaRandom Area: _NumberOfSections"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is 0, below 1; it never spawns"));
    // Reset, step and an explicit range must each leave the point at 0 without repeating the
    // error.
    noSections.ResetForRun();
    noSections.UpdateSpawning();
    noSections.TriggerRange(0, 100);
    EXPECT_EQ(noSections.CurrentTriggerPoint(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Cleared so that the count of 1 below belongs to the second area alone.
    log.Clear();
    ObstacleSpawnAreaRandom& negative = Started([](ObstacleSpawnAreaRandom& a) {
        a.NumberOfSections = 1;
        a.Length = -4;
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_Length -4 is below 0; 0 is used"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(negative.Length, 0);
    // The corrected length of 0 falls under the same minimum spacing of 1.
    EXPECT_EQ(negative.DistBetweenSpawns(), 1);
}

} // namespace
} // namespace squelbo::test
