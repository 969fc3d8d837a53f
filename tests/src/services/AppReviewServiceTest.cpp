/*
 * Exercises the in-app review prompt against a fake platform and a clock the tests can set. A run
 * readies the service, which requests review info over some frames, and leaving the results
 * launches it; a successful launch is reported to analytics and its time written to the save. That
 * time then blocks new requests for a week. Other tests cover refused, late, repeated and
 * unsupported steps, a missing save and a second service.
 */
#include "services/AppReviewService.h"

#include "data/SaveCipher.h"
#include "services/AnalyticsController.h"
#include "src/data/RecordsFixture.h"

#include "engine/core/DateTimeUtc.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/AnalyticsRecorder.h"
#include "engine/test/FakeReview.h"

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <string>

namespace squelbo {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double Day = 86'400;

class AppReviewServiceTest : public test::RecordsFixture {
protected:
    AppReviewService& AddService() {
        harness.Build("Services", [this](engine::Object& root) { service = root.AddComponent<AppReviewService>().Get(); });
        return *service;
    }

    void AddAnalytics() {
        harness.Build("AnalyticsController", [](engine::Object& root) { root.AddComponent<AnalyticsController>(); });
        AnalyticsController::Instance()->WaitForPermissionThenInitialize();
        analytics->Clear();
    }

    static engine::DateTimeUtc Now() { return engine::UtcClock::Now(); }

    // The prompt time as the save file on disk holds it.
    static std::string SavedPromptTime() {
        // Reads the file instead of the Save() object, to prove that the time was really written.
        // A missing file and a missing value return different texts, so a mismatch says which it
        // was.
        const auto file = engine::Files::ReadAll(SaveData::SavePath());
        if (!file) {
            return "no file";
        }
        const std::optional<std::string> plain = SaveCipher::Decipher(file.Bytes);
        const std::optional<nlohmann::json> json = plain ? engine::Json::Parse(*plain) : std::nullopt;
        if (!json || !json->contains("meta") || !(*json)["meta"].contains("lastReviewPromptUtc")) {
            return "not saved";
        }
        return (*json)["meta"]["lastReviewPromptUtc"].get<std::string>();
    }

    // Readied in flight, prepared within the flight, launched as the results leave.
    void PlayQualifyingRun() {
        // The frames in between matter: the first two let the request be answered, and the last
        // two let the launch finish and be recorded. Leaving without the first wait gives the
        // not-ready warning.
        service->GetReadyForReview();
        harness.RunFrames(2);
        service->ShowReviewPrompt();
        harness.RunFrames(2);
    }

    std::shared_ptr<engine::test::FakeReview> review = engine::test::FakeReview::Install();
    std::shared_ptr<engine::test::AnalyticsRecorder> analytics = engine::test::AnalyticsRecorder::Install();
    AppReviewService* service = nullptr;
};

struct RecentCase {
    const char* Name;
    double DaysAgo; // NaN: never shown
    bool Readied;
};

void PrintTo(const RecentCase& c, std::ostream* out) { *out << c.Name; }

class AppReviewRecentTest : public AppReviewServiceTest, public ::testing::WithParamInterface<RecentCase> {};

// At most one prompt a week, counted in fractions of a day; a time ahead of the clock counts as
// recent too.
TEST_P(AppReviewRecentTest, APromptIsReadiedOnlyAWeekAfterTheLast) {
    const RecentCase& c = GetParam();
    Start();
    AddService();
    // NaN compares equal to nothing, itself included, so it needs isnan. For that case the save
    // keeps its default time, which counts as never shown.
    if (!std::isnan(c.DaysAgo)) {
        // The minus sign turns days ago into an offset: 7.0 gives 604,800 seconds before now, and
        // -1.0 gives 86,400 seconds after it.
        Save().Progress.LastReviewPrompt.Value = Now().AddSeconds(-c.DaysAgo * Day);
    }

    service->GetReadyForReview();
    harness.RunFrames(2);

    EXPECT_EQ(service->ReviewPromptReadyForCurrentFlow(), c.Readied);
    EXPECT_EQ(review->RequestCount(), c.Readied ? 1 : 0);
}

// Exactly seven days is enough and 6.9 days, or 596,160 seconds, is not, so the elapsed time may
// not be rounded to the nearest whole day.
INSTANTIATE_TEST_SUITE_P(LastPrompt, AppReviewRecentTest,
                         ::testing::Values(RecentCase{"Never", std::nan(""), true}, RecentCase{"SevenDaysAgo", 7.0, true},
                                           RecentCase{"SixPointNineDaysAgo", 6.9, false}, RecentCase{"AnHourAgo", 1.0 / 24, false},
                                           RecentCase{"TomorrowCountsAsRecent", -1.0, false},
                                           RecentCase{"LongAgo", 400.0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppReviewServiceTest, AShownPromptIsReportedAndItsTimeSavedAtOnce) {
    Start();
    AddService();
    AddAnalytics();
    // Fixes the clock so that the time can be compared exactly, both in memory and in the file.
    harness.SetUtcNow(engine::DateTimeUtc::FromCivil(2024, 3, 5, 12));

    PlayQualifyingRun();

    ASSERT_EQ(review->Launched().size(), 1u);
    EXPECT_THAT(analytics->Described(), ElementsAre("Design(AppReview:PromptShown)"));
    EXPECT_EQ(Save().Progress.LastReviewPrompt.Value, engine::DateTimeUtc::FromCivil(2024, 3, 5, 12));
    EXPECT_EQ(SavedPromptTime(), engine::DateTimeUtc::FromCivil(2024, 3, 5, 12).ToTicksString());
    EXPECT_FALSE(service->HasReviewInfo()) << "the review info serves one launch";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // The next qualifying run within the week asks nothing.
    harness.AdvanceUtc(6 * Day);
    PlayQualifyingRun();
    EXPECT_EQ(review->RequestCount(), 1);
    EXPECT_EQ(review->Launched().size(), 1u);
}

TEST_F(AppReviewServiceTest, LeavingTheResultsTwiceLaunchesOnePrompt) {
    Start();
    AddService();
    PlayQualifyingRun();
    // The first leave used up the readied flow, so this one finds nothing to launch and returns
    // without a warning.
    service->ShowReviewPrompt();
    harness.RunFrames(2);
    EXPECT_EQ(review->Launched().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "an unreadied leave is silent";
}

// An empty error string means that the step succeeds. Warnings holds the expected messages in
// order, and nothing else may be logged at that level.
struct FailureCase {
    const char* Name;
    std::string RequestError;
    std::string LaunchError;
    int PrepareFrames; // frames between readying and leaving
    std::vector<std::string> Warnings;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.Name; }

class AppReviewFailureTest : public AppReviewServiceTest, public ::testing::WithParamInterface<FailureCase> {};

// A platform failure is a warning and the game goes on; nothing is recorded as shown.
TEST_P(AppReviewFailureTest, AFailedStepIsAWarningAndNothingIsMarkedShown) {
    const FailureCase& c = GetParam();
    Start();
    AddService();
    AddAnalytics();
    review->ScriptRequest(c.RequestError);
    review->ScriptLaunch(c.LaunchError);

    service->GetReadyForReview();
    harness.RunFrames(c.PrepareFrames);
    // With PrepareFrames at 0 this comes in the same frame as the readying, before the request has
    // been answered. A refused request warns twice: once for the refusal and once here, as there
    // is no info to launch.
    service->ShowReviewPrompt();
    harness.RunFrames(3);

    std::vector<std::string> warnings;
    for (const auto& entry : log.Entries()) {
        if (entry.Level == LogLevel::Warning) {
            warnings.push_back(entry.Message);
        }
    }
    EXPECT_EQ(warnings, c.Warnings);
    EXPECT_THAT(analytics->Calls(), IsEmpty());
    // A default time means never shown, so a failure does not start the week's wait.
    EXPECT_EQ(Save().Progress.LastReviewPrompt.Value, engine::DateTimeUtc());
    EXPECT_FALSE(service->ReviewPromptReadyForCurrentFlow());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AppReviewFailureTest,
    ::testing::Values(FailureCase{"RequestRefused",
                                  "InvalidRequest",
                                  "",
                                  2,
                                  {"AppReviewService failed to request Android review flow: InvalidRequest",
                                   "AppReviewService review flow not ready to launch."}},
                      FailureCase{"LaunchRefused", "", "InvalidRequest", 2, {"AppReviewService failed to launch Android review flow: InvalidRequest"}},
                      FailureCase{"LeftBeforeTheFlowWasReady", "", "", 0, {"AppReviewService review flow not ready to launch."}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The desktop has no review flow: that is said once, as information, however many runs qualify.
TEST_F(AppReviewServiceTest, APlatformWithoutReviewsIsSaidOnceAndAskedNoMore) {
    Start();
    AddService();
    review->ScriptRequest("NotSupported");
    PlayQualifyingRun();
    PlayQualifyingRun();
    PlayQualifyingRun();
    // The first answer is remembered, so the second and third runs send no request.
    EXPECT_EQ(review->RequestCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    int said = 0;
    for (const auto& entry : log.Entries()) {
        said += entry.Level == LogLevel::Info &&
                entry.Message == "AppReviewService: this platform has no in-app review, so none is asked for";
    }
    EXPECT_EQ(said, 1);
    EXPECT_THAT(review->Launched(), IsEmpty());
    EXPECT_EQ(Save().Progress.LastReviewPrompt.Value, engine::DateTimeUtc());
}

TEST_F(AppReviewServiceTest, AFailedLaunchDropsTheReviewInfoSoTheNextRunPreparesAgain) {
    Start();
    AddService();
    review->ScriptLaunch("InvalidRequest");
    PlayQualifyingRun();
    EXPECT_FALSE(service->HasReviewInfo());
    PlayQualifyingRun();
    // A failed launch saves no time, so the week rule does not hold back the second run. The info
    // has to be requested afresh, and Launched counts failed attempts too.
    EXPECT_EQ(review->RequestCount(), 2);
    EXPECT_EQ(review->Launched().size(), 2u);
}

TEST_F(AppReviewServiceTest, ALaunchStillRunningIsNotStartedAgain) {
    Start();
    AddService();
    // Answers now take five frames, so the eight run below are enough for the request and, later,
    // for the launch.
    review->SetDelayFrames(5);
    service->GetReadyForReview();
    harness.RunFrames(8);
    service->ShowReviewPrompt();
    // Another run readies while the first launch is still up.
    service->GetReadyForReview();
    // Readying again is what makes this second leave warn; an unreadied one would pass in silence.
    // It starts neither a new request nor a new launch.
    service->ShowReviewPrompt();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AppReviewService review flow already launching."));
    harness.RunFrames(8);
    EXPECT_EQ(review->Launched().size(), 1u);
    EXPECT_EQ(review->RequestCount(), 1);
}

TEST_F(AppReviewServiceTest, WithoutASaveTheShownPromptIsReportedButNotKept) {
    // Start is not called, so no save data exists. The service still readies and launches, and the
    // time is lost with a warning.
    AddService();
    AddAnalytics();
    ASSERT_EQ(SaveData::Instance(), nullptr);
    PlayQualifyingRun();
    EXPECT_THAT(analytics->Described(), ElementsAre("Design(AppReview:PromptShown)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AppReviewService could not persist last review prompt timestamp."));
}

TEST_F(AppReviewServiceTest, ASecondServiceIsReportedAndTakesItsObjectAway) {
    AddService();
    AppReviewService* first = service;
    // The whole object goes here, not just the component, so the Ref reads null after one frame.
    const engine::Ref<engine::Object> second =
        harness.Build("More", [](engine::Object& root) { root.AddComponent<AppReviewService>(); });
    harness.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than one AppReviewService instance"));
    EXPECT_EQ(AppReviewService::Instance(), first);
    EXPECT_EQ(second.Get(), nullptr);
}

} // namespace
} // namespace squelbo
