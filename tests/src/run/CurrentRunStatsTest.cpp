/*
 * Checks how a run's squashes, bounces, colours and power-ups turn into totals and rows, and when
 * a run's play readies a review. GameStats is driven directly, with short step strings fed through
 * Play. CurrentRunStats is driven as a component: calls on it do the counting, and raising the
 * static StateChanged event stands in for the controller moving the run along. The review tests
 * add a quest with a fixed outcome and a fake review backend, then raise Flying. There the power
 * play, the quest and the service must be in place before the event.
 */
#include "run/CurrentRunStats.h"
#include "run/InGameController.h"
#include "services/AppReviewService.h"
#include "src/run/RunFixture.h"

#include "engine/test/FakeReview.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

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
        // The event is raised by hand with no controller built, so the component can learn of a
        // state only through its subscription.
        InGameController::StateChanged.Raise(state);
    }
    EXPECT_EQ(stats.Stats().CurrentBounceRow("Gutter"), 2);

    InGameController::StateChanged.Raise(InGameController::State::ResettingForRun);
    EXPECT_EQ(stats.Stats().TotalBounced(), 0);
    // The total alone would not show that the open row was ended too; a surviving row would carry
    // two bounces into the next run.
    EXPECT_EQ(stats.Stats().CurrentBounceRow("Gutter"), 0);
}

// The flame and the shrink are counted beside the squash; power-ups on their own.
TEST(CurrentRunStatsTest, SquashesCountTheirPowerUpsUntilTheNextReset) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    harness.Build("Stats", [](engine::Object& root) { root.AddComponent<CurrentRunStats>(); });
    CurrentRunStats& stats = *CurrentRunStats::Instance();

    stats.ObstacleSquashed("Creature1A", 1, true, false);
    stats.ObstacleSquashed("Creature1A", 1, true, true);
    // The flags overlap on purpose: calls one and two carry the flame, two and three the shrink,
    // so both counters reach 2 while the squash total stays 3.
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

// Steps "A", "A:1" (a squash of A, of colour 1), "~C" (a bounce off C), and the queries after them.
struct StatsCase {
    const char* What;
    std::vector<std::string> Steps;
    // Runs twice on the same object, after the first playing and after a clear and replay, so it
    // must hold for both and gets a const reference.
    std::function<void(const GameStats&)> Check;
};

// Turns one step into one counting call. The bounce mark is tested first, so a colon after it
// would stay part of the name.
void Play(GameStats& stats, const std::string& step) {
    if (step.starts_with("~")) {
        stats.ObstacleBounced(step.substr(1));
        return;
    }
    // For "A:1" the colon is at 1, giving the name "A" and colour 1. With no colon, find returns
    // npos and substr(0, npos) yields the whole step as the name. A colon without a number after
    // it makes stoi throw.
    const std::size_t colon = step.find(':');
    const int colour = colon == std::string::npos ? GameStats::NoColour : std::stoi(step.substr(colon + 1));
    stats.ObstacleSquashed(step.substr(0, colon), colour);
}

TEST(GameStatsTest, RowsAndTotals) {
    const std::vector<StatsCase> cases{
        {"a row broken by another name", {"A", "A", "B", "A"},
         [](const GameStats& s) {
             EXPECT_EQ(s.TotalSquashedByName("A"), 3);
             // The first two steps make a row of 2, B ends it, and the last A opens a new row of
             // 1. The longest row keeps the 2 while the current one answers 1.
             EXPECT_EQ(s.LongestRowSquashed("A"), 2);
             EXPECT_EQ(s.TotalSquashedByName("B"), 1);
             EXPECT_EQ(s.LongestRowSquashed("B"), 1);
             EXPECT_EQ(s.CurrentSquashRow("A"), 1);
             EXPECT_EQ(s.CurrentSquashRow("B"), 0);
             EXPECT_EQ(s.TotalSquashed(), 4);
         }},
        {"a bounce does not break a squash row", {"A", "~C", "A"},
         [](const GameStats& s) {
             // The two kinds of row are not symmetrical: a bounce leaves the squash row open,
             // whereas the next case shows a squash ending the bounce row.
             EXPECT_EQ(s.LongestRowSquashed("A"), 2);
             EXPECT_EQ(s.CurrentSquashRow("A"), 2);
         }},
        {"a squash breaks a bounce row", {"~C", "A", "~C"},
         [](const GameStats& s) {
             EXPECT_EQ(s.TotalBouncedByName("C"), 2);
             EXPECT_EQ(s.LongestRowBounced("C"), 1);
             EXPECT_EQ(s.CurrentBounceRow("C"), 1);
             EXPECT_EQ(s.TotalBounced(), 2);
         }},
        {"a bounce row of one name", {"~C", "~C", "~D", "~C"},
         [](const GameStats& s) {
             EXPECT_EQ(s.LongestRowBounced("C"), 2);
             EXPECT_EQ(s.LongestRowBounced("D"), 1);
             EXPECT_EQ(s.TotalBouncedByName("C"), 3);
         }},
        {"an uncoloured squash breaks the colour row", {"A:1", "A:1", "N", "A:1"},
         [](const GameStats& s) {
             // "N" has no colon, so it is played with NoColour. The colour row goes 1, 2, 0, 1,
             // and the total still collects all three.
             EXPECT_EQ(s.TotalColour(1), 3);
             EXPECT_EQ(s.LongestColourRow(1), 2);
             EXPECT_EQ(s.CurrentRow(1), 1);
             EXPECT_EQ(s.TotalColour(GameStats::NoColour), 0) << "an uncoloured squash counts no colour";
         }},
        {"another colour breaks the colour row, not the name's", {"A:0", "A:2", "A:0"},
         [](const GameStats& s) {
             // Colours 0, 2, 0 never repeat back to back, so no colour row passes 1. The name row
             // ignores colour and reaches 3.
             EXPECT_EQ(s.LongestColourRow(0), 1);
             EXPECT_EQ(s.CurrentRow(0), 1);
             EXPECT_EQ(s.CurrentRow(2), 0);
             EXPECT_EQ(s.LongestRowSquashed("A"), 3);
         }},
        {"names never counted", {"A:0", "~C"},
         [](const GameStats& s) {
             EXPECT_EQ(s.TotalSquashedByName("Z"), 0);
             // Squashed and bounced names are kept apart: A was only squashed and C only bounced,
             // so asking for either on the other side gives 0.
             EXPECT_EQ(s.TotalBouncedByName("A"), 0);
             EXPECT_EQ(s.LongestRowSquashed("C"), 0);
             EXPECT_EQ(s.LongestRowBounced("Z"), 0);
             EXPECT_EQ(s.TotalColour(1), 0);
             EXPECT_EQ(s.LongestColourRow(2), 0);
             EXPECT_EQ(s.CurrentSquashRow(""), 0) << "the ended row's empty name is no monster";
             EXPECT_EQ(s.CurrentBounceRow(""), 0);
         }},
    };
    for (const StatsCase& row : cases) {
        SCOPED_TRACE(row.What);
        // Sized for one name only: the lists still take more.
        GameStats stats(1);
        for (const std::string& step : row.Steps) {
            Play(stats, step);
        }
        row.Check(stats);
        // Cleared, the same steps give the same answers.
        stats.Clear();
        // Clearing must also end open rows. The first case finishes with a row of one A; if that
        // survived, the replay's two A's would make the longest row 3 instead of 2.
        EXPECT_EQ(stats.TotalSquashed() + stats.TotalBounced(), 0);
        for (const std::string& step : row.Steps) {
            Play(stats, step);
        }
        row.Check(stats);
    }
}

// A reset empties everything, and entries taken over by other names answer for those only.
TEST(GameStatsTest, ClearingForgetsEveryName) {
    GameStats stats(4);
    for (const char* step : {"Alpha:0", "Alpha:0", "Beta:1", "~Gamma", "~Gamma"}) {
        Play(stats, step);
    }
    stats.SetMetersFlown(40);
    stats.SetMetersFlown(2);
    stats.PowerUpsCollected = 2;
    EXPECT_EQ(stats.MetersFlown, 42) << "the flight's metres add up";

    stats.Clear();
    // Before the clear these were 42 metres and 2 power-ups. Play passes no flame or shrink, so
    // the last two terms were already 0 here.
    EXPECT_EQ(stats.MetersFlown + stats.PowerUpsCollected + stats.SquashedWithFlame + stats.SquashedWithShrink, 0);
    Play(stats, "Beta:1");
    EXPECT_EQ(stats.TotalSquashedByName("Alpha"), 0);
    EXPECT_EQ(stats.LongestRowSquashed("Alpha"), 0);
    EXPECT_EQ(stats.TotalSquashedByName("Beta"), 1);
    // Alpha left a colour 0 row of 2, which must be gone although only a colour 1 squash follows
    // the clear.
    EXPECT_EQ(stats.LongestColourRow(0), 0);
    EXPECT_EQ(stats.TotalColour(1), 1);
    EXPECT_EQ(stats.CurrentBounceRow("Gamma"), 0);
    EXPECT_EQ(stats.LongestRowBounced("Gamma"), 0);
    EXPECT_EQ(stats.TotalSquashed(), 1);
}

TEST(CurrentRunStatsTest, ASecondInstanceIsReportedAndTakesOver) {
    engine::test::Harness harness(engine::test::Harness::TestConfig());
    harness.Build("Stats", [](engine::Object& root) { root.AddComponent<CurrentRunStats>(); });
    // Captured after the first instance is built, so the expected error can come only from
    // building the second.
    engine::test::LogCapture log;
    CurrentRunStats* second = nullptr;
    harness.Build("More", [&second](engine::Object& root) { second = root.AddComponent<CurrentRunStats>().Get(); });
    EXPECT_EQ(CurrentRunStats::Instance(), second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more than one instance of CurrentRunStats"));
}

// A quest whose outcome the test sets.
class SettledQuest final : public CurrentQuest {
public:
    // Always true, so a run with no quest is set up by not building this component at all.
    bool HasQuest() const override { return true; }
    bool QuestComplete() const override { return Complete; }
    bool Complete = false;
};

struct ReviewCase {
    const char* Name;
    bool PowerPlay;
    bool Quest;
    // Read only when Quest is true; otherwise no quest is built to carry it.
    bool QuestComplete;
    bool Readied;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReviewCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.Name; }

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class CurrentRunStatsReviewTest : public test::RunFixture, public ::testing::WithParamInterface<ReviewCase> {};

// A run that spent a power play and passed its quest readies the review prompt as the ball flies.
TEST_P(CurrentRunStatsReviewTest, TheFlightReadiesAReviewOnlyAfterAPowerPlayAndAPassedQuest) {
    const ReviewCase& c = GetParam();
    const auto review = engine::test::FakeReview::Install();
    harness.Build("Stats", [](engine::Object& root) { root.AddComponent<CurrentRunStats>(); });
    // The fixture's scene may already hold a service, and a second one is built only when it does
    // not.
    if (AppReviewService::Instance() == nullptr) {
        harness.Build("Review", [](engine::Object& root) { root.AddComponent<AppReviewService>(); });
    }
    AppReviewService* service = AppReviewService::Instance();
    if (c.Quest) {
        harness.Build("CurrentQuest", [&c](engine::Object& root) { root.AddComponent<SettledQuest>()->Complete = c.QuestComplete; });
    }
    ball->PowerPlayActive = c.PowerPlay;

    InGameController::StateChanged.Raise(InGameController::State::Flying);
    // The frames give work put off to an update its turn. The rows expecting no request need this
    // as well, or they could pass by looking too early.
    harness.RunFrames(2);

    // In the row that qualifies, the prompt still reads as ready after its one request has gone
    // out.
    EXPECT_EQ(service->ReviewPromptReadyForCurrentFlow(), c.Readied);
    EXPECT_EQ(review->RequestCount(), c.Readied ? 1 : 0);
}

// The first row meets every condition and the others each miss one, so a failure points at the
// condition that was ignored. The names become test name suffixes and must be unique, with no
// spaces.
INSTANTIATE_TEST_SUITE_P(Runs, CurrentRunStatsReviewTest,
                         ::testing::Values(ReviewCase{"PowerPlayAndPassedQuest", true, true, true, true},
                                           ReviewCase{"NoPowerPlay", false, true, true, false},
                                           ReviewCase{"QuestNotPassed", true, true, false, false},
                                           ReviewCase{"NoQuest", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

class CurrentRunStatsFlightTest : public test::RunFixture {};

TEST_F(CurrentRunStatsFlightTest, AQualifyingFlightWithoutAReviewServiceGoesOn) {
    const auto review = engine::test::FakeReview::Install();
    // Removes the service if the scene has one, then runs a frame so the removal is done before
    // the flight.
    if (AppReviewService* shipped = AppReviewService::Instance()) {
        engine::World::Current().Destroy(shipped);
        harness.RunFrames(1);
    }
    harness.Build("Stats", [](engine::Object& root) { root.AddComponent<CurrentRunStats>(); });
    harness.Build("CurrentQuest", [](engine::Object& root) { root.AddComponent<SettledQuest>()->Complete = true; });
    // With the passed quest above, this matches the row that does request a review, leaving the
    // absent service as the difference.
    ball->PowerPlayActive = true;
    InGameController::StateChanged.Raise(InGameController::State::Flying);
    harness.RunFrames(2);
    EXPECT_EQ(review->RequestCount(), 0);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
