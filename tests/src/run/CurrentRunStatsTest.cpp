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

} // namespace
} // namespace squelbo
