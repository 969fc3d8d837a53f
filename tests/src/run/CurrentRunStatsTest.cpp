#include "run/CurrentRunStats.h"
#include "run/InGameController.h"

#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

// A run's statistics last from one reset to the next, whatever else the run goes through.
TEST(CurrentRunStatsTest, BouncesCountUntilTheNextReset) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    harness.Build("Stats", [](engine::Object& root) { root.AddComponent<CurrentRunStats>(); });
    CurrentRunStats& stats = *CurrentRunStats::Instance();

    stats.ObstacleBounced("Gutter");
    stats.ObstacleBounced("Gutter");
    for (const auto state : {InGameController::State::RollingTop, InGameController::State::ShowingResults,
                             InGameController::State::NotStarted}) {
        InGameController::StateChanged.Raise(state);
    }
    EXPECT_EQ(stats.Stats().CurrentBounceRow("Gutter"), 2);

    InGameController::StateChanged.Raise(InGameController::State::ResettingForRun);
    EXPECT_EQ(stats.Stats().TotalBounced(), 0);
    EXPECT_EQ(stats.Stats().CurrentBounceRow("Gutter"), 0);
}

// The flame and the shrink are counted beside the squash; power-ups on their own.
TEST(CurrentRunStatsTest, SquashesCountTheirPowerUpsUntilTheNextReset) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    harness.Build("Stats", [](engine::Object& root) { root.AddComponent<CurrentRunStats>(); });
    CurrentRunStats& stats = *CurrentRunStats::Instance();

    stats.ObstacleSquashed("Creature1A", 1, true, false);
    stats.ObstacleSquashed("Creature1A", 1, true, true);
    stats.ObstacleSquashed("Trap1", GameStats::NoColour, false, true);
    stats.OnPoweUpCollected();
    EXPECT_EQ(stats.Stats().TotalSquashedByName("Creature1A"), 2);
    EXPECT_EQ(stats.Stats().LongestColourRow(1), 2);
    EXPECT_EQ(stats.Stats().CurrentRow(1), 0) << "an uncoloured squash ends the colour row";
    EXPECT_EQ(stats.Stats().SquashedWithFlame, 2);
    EXPECT_EQ(stats.Stats().SquashedWithShrink, 2);
    EXPECT_EQ(stats.Stats().PowerUpsCollected, 1);
    EXPECT_EQ(stats.Stats().TotalSquashed(), 3);

    InGameController::StateChanged.Raise(InGameController::State::ResettingForRun);
    EXPECT_EQ(stats.Stats().TotalSquashed(), 0);
    EXPECT_EQ(stats.Stats().SquashedWithFlame, 0);
    EXPECT_EQ(stats.Stats().SquashedWithShrink, 0);
    EXPECT_EQ(stats.Stats().PowerUpsCollected, 0);
}

} // namespace
} // namespace squelbo
