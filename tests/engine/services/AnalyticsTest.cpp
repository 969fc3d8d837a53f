/*
 * Tests the analytics service in front of its replaceable sink, using a recorder that writes down
 * each call it gets. Events sent before Start are kept and handed on in order once it is called;
 * later ones go straight through. The advertising switch is state rather than an event, so a sink
 * learns it at once. The service is static, so each test has a harness of its own, whose end
 * resets it.
 */
#include "engine/services/Analytics.h"

#include "engine/test/AnalyticsRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Covers the optional parts too: a design event with and without a value, and a progression with
// and without a score.
void SendOneOfEach() {
    Analytics::Design("Hill_1:RunComplete:Adventure", 12.5f);
    Analytics::Progression(ProgressionStatus::Fail, "HillQuests_1", "0-3", "Avalanche", 2);
    Analytics::Progression(ProgressionStatus::Complete, "Tutorials", "Jump");
    Analytics::Resource(ResourceFlow::Sink, "Clay", 30, "Quib", "Hat");
    Analytics::Design("AppReview:PromptShown");
}

TEST(AnalyticsTest, EventsBeforeStartAreKeptAndDeliveredInOrderAfterStart) {
    Harness harness;
    auto recorder = AnalyticsRecorder::Install();
    Analytics::SetAdvertisingIdTracking(false);
    SendOneOfEach();
    EXPECT_FALSE(Analytics::Started());
    EXPECT_THAT(recorder->Described(), ElementsAre("Tracking(false)")) << "the switch is not an event";
    Analytics::Start();
    Analytics::Design("After");
    // A second Start must neither start the sink again nor deliver the kept events twice.
    Analytics::Start();
    EXPECT_TRUE(Analytics::Started());
    EXPECT_TRUE(recorder->Started());
    EXPECT_THAT(recorder->Described(),
                ElementsAre("Tracking(false)", "Start", "Design(Hill_1:RunComplete:Adventure, 12.5)",
                            "Progression(Fail, HillQuests_1 / 0-3 / Avalanche, score 2)",
                            "Progression(Complete, Tutorials / Jump)", "Resource(Sink, Clay, 30, Quib, Hat)",
                            "Design(AppReview:PromptShown)", "Design(After)"));
    EXPECT_EQ(Analytics::KeptCount(), 0u);
}

TEST(AnalyticsTest, KeptEventsGoToTheSinkInPlaceAtStart) {
    Harness harness;
    Analytics::SetAdvertisingIdTracking(true);
    Analytics::Design("Early"); // while the null sink is in place
    // The early event belongs to the service, not to the sink of that moment, so a sink installed
    // later still gets it.
    auto recorder = AnalyticsRecorder::Install();
    EXPECT_THAT(recorder->Described(), ElementsAre("Tracking(true)")) << "a new sink learns the switch";
    Analytics::Start();
    EXPECT_THAT(recorder->Described(), ElementsAre("Tracking(true)", "Start", "Design(Early)"));
}

TEST(AnalyticsTest, SinkInstalledAfterStartIsStartedAndGetsLaterEvents) {
    Harness harness;
    auto first = AnalyticsRecorder::Install();
    Analytics::Start();
    Analytics::Design("One");
    auto second = AnalyticsRecorder::Install();
    // The second sink is started on installation, but events already delivered to the first are
    // not repeated.
    Analytics::Design("Two");
    EXPECT_THAT(first->Described(), ElementsAre("Start", "Design(One)"));
    EXPECT_THAT(second->Described(), ElementsAre("Start", "Design(Two)"));
}

TEST(AnalyticsTest, KeptEventsAreBoundedOldestDroppedWithOneWarning) {
    Harness harness;
    auto recorder = AnalyticsRecorder::Install();
    LogCapture log;
    // Three more than fit, so E0, E1 and E2 are dropped and E3 is the oldest left. The three drops
    // share one warning.
    for (std::size_t i = 0; i < Analytics::MaxKeptEvents + 3; ++i) {
        std::string name = "E";
        name += std::to_string(i);
        Analytics::Design(name);
    }
    EXPECT_EQ(Analytics::KeptCount(), Analytics::MaxKeptEvents);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Analytics::Start();
    // One more than the kept events, because the recorder's first call is Start; that is why E3 is
    // at index 1.
    ASSERT_EQ(recorder->Calls().size(), Analytics::MaxKeptEvents + 1);
    EXPECT_EQ(recorder->Calls()[1].Name, "E3");
}

TEST(AnalyticsTest, TeardownStopsTheServiceAndRestoresTheNullSink) {
    // Held outside the harness's scope, so the recorder outlives it and can show that nothing more
    // arrives.
    std::shared_ptr<AnalyticsRecorder> recorder;
    {
        Harness harness;
        recorder = AnalyticsRecorder::Install();
        Analytics::Start();
        Analytics::Design("Kept");
    }
    Harness next;
    EXPECT_FALSE(Analytics::Started());
    Analytics::Start();
    // Must not reach the old recorder, although the service has been started again.
    Analytics::Design("Elsewhere");
    EXPECT_THAT(recorder->Described(), ElementsAre("Start", "Design(Kept)"));
}

} // namespace
} // namespace engine::test
