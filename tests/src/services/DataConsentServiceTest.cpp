/*
 * Tests a consent service whose answer is settled from creation, and how the analytics start
 * depends on it. If the service is unresolved when the controller is told to start, the controller
 * waits for the resolved event and starts then. A second service removes just its own component
 * and leaves the first as the shared instance.
 */
#include "services/DataConsentService.h"

#include "services/AnalyticsController.h"

#include "engine/core/Object.h"
#include "engine/test/AnalyticsRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

class DataConsentServiceTest : public ::testing::Test {
protected:
    DataConsentService& AddConsent(const char* name = "Services") {
        DataConsentService* consent = nullptr;
        harness.Build(name, [&consent](engine::Object& root) { consent = root.AddComponent<DataConsentService>().Get(); });
        return *consent;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{engine::test::Harness::TestConfig()};
};

// The answer is fixed and known at creation: no form, no wait, nothing to announce.
TEST_F(DataConsentServiceTest, ConsentIsResolvedAtCreationWithFixedAnswers) {
    DataConsentService& consent = AddConsent();
    int announced = 0;
    // Subscribed after creation; no announcement may come from then on, not even from asking for
    // the privacy form.
    const engine::ScopedConnection heard = consent.StartupConsentResolved.SubscribeScoped([&announced] { ++announced; });

    EXPECT_TRUE(consent.IsResolved);
    EXPECT_FALSE(consent.CanRequestAds);
    EXPECT_FALSE(consent.IsCcpaOptOut);
    EXPECT_FALSE(consent.RequiresPrivacyOptionsEntryPoint);
    EXPECT_EQ(consent.OptOutAnalyticsValue, "not_required");

    const engine::RoutineHandle wait = consent.StartRoutine(consent.WaitForStartupConsent());
    // No frame has run yet, so the routine must end within StartRoutine itself.
    EXPECT_FALSE(consent.IsRunning(wait)) << "the start-up wait finishes at once";
    consent.ShowPrivacyOptionsForm();
    harness.RunFrames(2);
    EXPECT_EQ(announced, 0);
    log.ExpectNoErrors();
}

TEST_F(DataConsentServiceTest, ASecondServiceIsReportedAndRemovesItself) {
    DataConsentService& first = AddConsent();
    DataConsentService& second = AddConsent("More");
    // Taken before the frame runs, since the reference named second points at a component that
    // will be gone by then, while the object stays.
    const engine::Ref<engine::Object> secondObject(&second.GetObject());
    harness.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one DataConsentService instance"));
    EXPECT_EQ(DataConsentService::Instance(), &first);
    ASSERT_NE(secondObject.Get(), nullptr) << "only the component goes";
    EXPECT_EQ(secondObject->GetComponent<DataConsentService>(), nullptr);
}

// A consent service that answers later holds the analytics start until it does.
TEST_F(DataConsentServiceTest, AnalyticsWaitsForALaterAnswer) {
    const auto analytics = engine::test::AnalyticsRecorder::Install();
    DataConsentService& consent = AddConsent();
    // Puts the service into the unanswered state, which it does not have at creation.
    consent.IsResolved = false;
    AnalyticsController* controller = nullptr;
    harness.Build("AnalyticsController",
                  [&controller](engine::Object& root) { controller = root.AddComponent<AnalyticsController>().Get(); });

    controller->WaitForPermissionThenInitialize();
    // The repeated call must not lead to a second start; the count of one Start at the end, after
    // a repeated event as well, would catch it.
    controller->WaitForPermissionThenInitialize();
    EXPECT_TRUE(controller->WaitingForConsentResolution());
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_FALSE(analytics->Started());

    consent.IsResolved = true;
    // The flag is set before the event is raised, so a listener that checks it sees the new
    // answer.
    consent.StartupConsentResolved.Raise();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_FALSE(controller->WaitingForConsentResolution());
    consent.StartupConsentResolved.Raise();
    EXPECT_EQ(analytics->Of(engine::test::AnalyticsCallKind::Start).size(), 1u);
}

} // namespace
} // namespace squelbo
